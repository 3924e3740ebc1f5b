/*
 * Moves pixels between GDI bitmaps and picture::Image, one row at a time, because GDI pads its
 * rows and the image keeps them back to back. Both directions describe the GDI side with the same
 * top-down 24-bit header, so row y is the same row in either and the colour bytes are copied
 * unchanged. Loading runs from the packed resource through ImageFromBitmap; fitting resamples
 * first and ends in BitmapFromImage.
 */
#include "app/gdi/dib_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gdi/packed_bitmap.h"
#include "app/picture/resample.h"
#include "platform/win32/system_message.h"

namespace wizard {

namespace {

// GDI pads every row of a DIB to a multiple of four bytes.
std::size_t DibStride(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

BITMAPINFO TopDown24BitInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows from the top, like picture::Image
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}


}  // namespace

picture::Image LoadBitmapImage(HINSTANCE module, int resource_id) {
  const ScopedBitmap bitmap = LoadPackedBitmap(module, resource_id);
  if (!bitmap) {
    throw std::runtime_error("cannot load bitmap resource " + std::to_string(resource_id) + ": " +
                             platform::win32::SystemMessage(GetLastError()));
  }
  return ImageFromBitmap(bitmap.get());
}

ScopedBitmap BitmapFromImage(const picture::Image& image) {
  if (image.empty()) throw std::invalid_argument("cannot make a bitmap of a picture without pixels");
  const BITMAPINFO info = TopDown24BitInfo(image.width(), image.height());
  // Set by CreateDIBSection to the section's own memory, which lives and goes with the bitmap.
  void* bits = nullptr;
  ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) throw std::runtime_error("cannot create a bitmap");
  // The two row lengths differ unless the width is a multiple of four: 5 pixels take 15 bytes in
  // the image and 16 in the DIB.
  const std::size_t row_bytes = static_cast<std::size_t>(image.width()) * 3;
  const std::size_t stride = DibStride(image.width());
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(static_cast<std::uint8_t*>(bits) + y * stride, image.bytes().data() + y * row_bytes, row_bytes);
  }
  return bitmap;
}

picture::Image ImageFromBitmap(HBITMAP bitmap) {
  BITMAP header{};
  if (!bitmap || !GetObjectA(bitmap, sizeof header, &header)) throw std::runtime_error("cannot read a bitmap");
  const int width = header.bmWidth;
  const int height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  picture::Image image(width, height);
  // A bitmap without pixels ends here as an empty image, before GDI is asked for rows.
  if (image.empty()) return image;

  BITMAPINFO info = TopDown24BitInfo(width, height);
  const std::size_t stride = DibStride(width);
  // Allocated before the screen DC is taken, so running out of memory cannot leak the DC.
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height));
  const HDC screen = GetDC(nullptr);
  // The header asks for 24 bits, so GDI converts from the bitmap's own depth and colour table.
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A partial read counts as a failure too; the DC is already released when this throws.
  if (rows != height) throw std::runtime_error("cannot read the pixels of a bitmap");

  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.bytes().data() + y * row_bytes, bits.data() + y * stride, row_bytes);
  }
  return image;
}

ScopedBitmap FitPicture(const picture::Image& picture, int width, int height) {
  return BitmapFromImage(picture::Resample(picture, width, height, picture::kLanczos3));
}

}  // namespace wizard
