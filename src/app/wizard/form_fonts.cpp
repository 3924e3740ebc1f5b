#include "app/wizard/form_fonts.h"

#include <cstring>

#include "app/gdi/dpi.h"

namespace wizard {

namespace {

struct FontSpec {
  FontKind kind;
  const char* face;
  int character_height;  // design units
  bool bold;
  bool italic;
};

// The system maps a face it lacks (Wine has no "MS Sans Serif") to a close one.
constexpr FontSpec kFonts[] = {
    {FontKind::Form, "MS Sans Serif", 14, false, false},
    {FontKind::Title, "Verdana", 33, false, true},
    {FontKind::Language, "Verdana", 33, true, false},
    {FontKind::SubTitle, "Verdana", 13, false, false},
};

HFONT CreateFormFont(const FontSpec& spec, int dpi) {
  LOGFONTA lf{};
  lf.lfHeight = -Scale(spec.character_height, dpi);  // negative: the character height, not the cell
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = spec.italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  std::strncpy(lf.lfFaceName, spec.face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

}  // namespace

TFormFonts::TFormFonts(int dpi) {
  for (const FontSpec& spec : kFonts) fonts_[static_cast<size_t>(spec.kind)].reset(CreateFormFont(spec, dpi));
}

HFONT TFormFonts::Get(FontKind kind) const { return fonts_[static_cast<size_t>(kind)].get(); }

}  // namespace wizard
