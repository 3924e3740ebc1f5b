# Sourced by the script tests whose Setup.exe runs register uninstallers: the entries of the
# list of installed programs under Wine, read with reg; needs $wine_run and $prefix.

# The entries, of the machine's list and the user's, whose InstallLocation is the folder (a
# Windows path) or lies below it: for each, "Key=<its key>" and then "name=value" a line.
# Other tests add and remove entries of the same lists meanwhile, and a key removed while reg
# walks the list can make it pass over the next one: the lists are read until two readings
# agree.
entries_at() {
  local reading previous _
  reading=$(read_entries_at "$1")
  for _ in 1 2 3 4 5; do
    previous=$reading
    reading=$(read_entries_at "$1")
    [ "$reading" = "$previous" ] && break
  done
  [ -z "$reading" ] || printf '%s\n' "$reading"
}

read_entries_at() {
  local hive
  for hive in HKLM HKCU; do
    # A list the user never had is no failure; the folder goes through the environment, as
    # awk -v would take its backslashes for escapes.
    { "$wine_run" "$prefix" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s \
      2>/dev/null || true; } | tr -d '\r' |
      folder="$1" awk '
        function flush() { if (found) for (i = 1; i <= n; i++) print lines[i]; found = 0; n = 0 }
        /^HKEY_/ { flush(); lines[++n] = "Key=" $0; next }
        NF >= 3 && $2 ~ /^REG_/ {
          name = $1; value = $0; sub(/^[ \t]*[^ \t]+[ \t]+REG_[A-Z_]+[ \t]*/, "", value)
          lines[++n] = name "=" value
          if (name == "InstallLocation" && (value == ENVIRON["folder"] || index(value, ENVIRON["folder"] "\\") == 1))
            found = 1
        }
        END { flush() }'
  done
}

# Removes the entries at or below the folder: those of installs into folders the test
# removes, which would otherwise stay in the prefix.
remove_entries_at() {
  local key
  entries_at "$1" | sed -n 's/^Key=//p' | while IFS= read -r key; do
    "$wine_run" "$prefix" reg delete "$key" /f >/dev/null 2>&1 || true
  done
}

# The value of the name in the lines entries_at gives for one entry.
value_of() { sed -n "s/^$1=//p" <<<"$2"; }
