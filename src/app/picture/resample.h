#pragma once
// Resizes a picture with a separable filter: rows first, then columns.

#include "app/picture/filter.h"
#include "app/picture/image.h"

namespace picture {

// The source resampled to width x height. When shrinking, the filter is widened by the
// reduction so every source pixel still contributes; samples beyond the border repeat
// the border pixel. Throws std::invalid_argument for a source without pixels or a
// destination size below 1.
Image Resample(const Image& source, int width, int height, const Filter& filter);

}  // namespace picture
