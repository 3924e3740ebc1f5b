#!/usr/bin/env bash
# Setup.exe and langpack.exe carry the version of the top-level project() in their
# VERSIONINFO, as numbers and as text, and neither ships its symbols.
#   version_info_test.sh VERSION OBJDUMP EXE...
set -euo pipefail
version=$1
objdump=$2
shift 2
status=0
for exe in "$@"; do
  found=$(python3 - "$exe" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(struct.pack('<I', 0xFEEF04BD))  # the signature of VS_FIXEDFILEINFO
if at < 0:
    print('none'); sys.exit()
_, _, file_ms, file_ls, product_ms, product_ls = struct.unpack('<6I', data[at:at + 24])
parts = lambda ms, ls: '%d.%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
texts = []
for key in ('FileVersion', 'ProductVersion'):
    name = key.encode('utf-16le') + b'\0\0'
    value = data[data.find(name) + len(name):][:64].lstrip(b'\0')
    texts.append(value.decode('utf-16le', 'replace').split('\0')[0])
print(parts(file_ms, file_ls), parts(product_ms, product_ls), *texts)
PY
)
  expected="$version.0 $version.0 $version $version"
  if [[ $found != "$expected" ]]; then
    echo "$exe: VERSIONINFO '$found', expected '$expected'"
    status=1
  fi
  if "$objdump" -h "$exe" | grep -q '\.debug_'; then
    echo "$exe: ships its debug sections"
    status=1
  fi
done
exit $status
