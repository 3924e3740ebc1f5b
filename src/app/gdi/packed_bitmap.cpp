/*
 * Builds a DIB section from a packed resource: find the bytes, unpack them, check the header, then
 * let GDI make the bitmap and copy the rows in. The check has to come before the last two steps,
 * as both take their sizes from the unpacked data. Failures come back as an empty bitmap, with the
 * reason left in the thread's last error.
 */
#include "app/gdi/packed_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "app/picture/unpack.h"

namespace wizard {

namespace {

// The span views the module's own memory: nothing is freed, and it holds only while the module
// stays loaded.
std::optional<std::span<const std::uint8_t>> ResourceBytes(HINSTANCE module, int resource_id) {
  const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resource_id), RT_RCDATA);
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::span(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, resource));
}

// Where the rows start in a DIB of an info header, a colour table and the rows, or
// nothing when the DIB is not one of those the resources hold.
std::optional<std::size_t> PixelOffset(const std::vector<std::uint8_t>& dib) {
  BITMAPINFOHEADER header;
  if (dib.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, dib.data(), sizeof header);
  // The limits on width and height also keep the sums below within 32 bits: at 8 bits, 65535 x
  // 65535 pixels take 65536 * 65535 bytes, just under 2^32 even with the header and colour table.
  if (header.biSize != sizeof header || header.biPlanes != 1 || header.biCompression != BI_RGB ||
      header.biBitCount < 1 || header.biBitCount > 8 || header.biWidth <= 0 || header.biWidth > 0xFFFF ||
      header.biHeight == 0 || header.biHeight < -0xFFFF || header.biHeight > 0xFFFF)
    return std::nullopt;
  // Zero means a full table, 16 colours at 4 bits.
  const std::size_t colours = header.biClrUsed ? header.biClrUsed : std::size_t{1} << header.biBitCount;
  if (colours > std::size_t{1} << header.biBitCount) return std::nullopt;
  // Rows are padded to whole 32-bit units: 10 pixels at 4 bits are 40 bits, so 8 bytes.
  const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  const std::size_t rows = static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
  const std::size_t offset = sizeof header + colours * sizeof(RGBQUAD);
  // An exact match, so that the rows copied later fill the section and no more.
  if (dib.size() != offset + stride * rows) return std::nullopt;
  return offset;
}

}  // namespace

ScopedBitmap LoadPackedBitmap(HINSTANCE module, int resource_id) {
  const auto packed = ResourceBytes(module, resource_id);
  // The last error stays as the failed lookup left it, for the caller to report.
  if (!packed) return ScopedBitmap();
  const auto dib = picture::Unpack(*packed);
  const auto offset = dib ? PixelOffset(*dib) : std::nullopt;
  if (!offset) {
    SetLastError(ERROR_INVALID_DATA);
    return ScopedBitmap();
  }
  void* bits = nullptr;
  ScopedBitmap bitmap(
      CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(dib->data()), DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap) std::memcpy(bits, dib->data() + *offset, dib->size() - *offset);
  return bitmap;
}

}  // namespace wizard
