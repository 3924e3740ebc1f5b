/*
 * Looks up texts in the items a TLanguageFile holds, scanning them in list order so that the first
 * match wins. Form texts match on exact form and component names, messages on kind and a key
 * compared without case. A miss gives an empty message or the caller's fallback.
 */
#include <algorithm>

#include "common/text.h"
#include "formats/language_file.h"

namespace {

constexpr std::string_view kMessageKind = "Message";
constexpr std::string_view kMultiLineJoint = " / ";

}  // namespace

std::string_view TTranslateItem::ItemText() const { return !Translation.empty() ? Translation : SourceText; }

const TTranslateItem* TLanguageFile::FindItem(std::string_view form, std::string_view component) const {
  const auto found = std::find_if(items_.begin(), items_.end(), [&](const TTranslateItem& item) {
    return item.FormName == form && item.ComponentName == component;
  });
  // Points into items_, so it holds only while that item stays in place.
  return found == items_.end() ? nullptr : &*found;
}

std::string TLanguageFile::FindMessage(std::string_view key) const {
  // An empty key would otherwise match a message whose ComponentName is empty.
  if (key.empty()) return {};
  for (const TTranslateItem& item : items_) {
    if (item.Kind == kMessageKind && text::EqualsIgnoreCase(item.ComponentName, key))
      return std::string(SourceMessages ? item.SourceText : item.ItemText());
  }
  return {};
}

std::string TLanguageFile::Translate(std::string_view form, std::string_view component,
                                     std::string_view fallback) const {
  const TTranslateItem* item = FindItem(form, component);
  // Not read through ItemText: its source text would hide the multi-line text and the fallback.
  if (item && !item->Translation.empty()) return std::string(item->Translation);
  // Captions hold one line: the first two lines of a multi-line text are joined, later breaks stay.
  if (item && !item->MultiLineText.empty()) return text::StringReplace(item->MultiLineText, text::CRLF, kMultiLineJoint);
  return std::string(fallback);
}
