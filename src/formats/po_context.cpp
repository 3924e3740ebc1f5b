#include "formats/po_context.h"

#include <map>
#include <set>

#include "formats/po_text.h"

namespace {

constexpr std::string_view kMessageKind = "Message";

std::string BaseContext(const TTranslateItem& item) {
  if (item.Kind == kMessageKind) return std::string(kMessageKind) + ":" + std::string(item.ComponentName);
  return std::string(item.FormName) + "." + std::string(item.ComponentName);
}

}  // namespace

std::vector<std::string> ItemContexts(const TLanguageFile& file, const code_page::Table& page) {
  std::vector<std::string> contexts;
  std::vector<std::string> spelt;  // as the PO file spells them
  contexts.reserve(static_cast<size_t>(file.Count()));
  spelt.reserve(static_cast<size_t>(file.Count()));
  for (int i = 0; i < file.Count(); ++i) {
    contexts.push_back(BaseContext(file.Items(i)));
    spelt.push_back(po::FromPack(contexts.back(), page));
  }
  // Every base context is taken by its first item before a repeated one is numbered, so
  // that a number never takes the name a later item has of its own.
  std::set<std::string> taken(spelt.begin(), spelt.end());
  std::map<std::string, int> seen;
  for (size_t i = 0; i < contexts.size(); ++i) {
    int& occurrence = seen[spelt[i]];
    if (++occurrence == 1) continue;
    std::string suffix;
    do suffix = "#" + std::to_string(occurrence++);
    while (taken.contains(spelt[i] + suffix));
    --occurrence;
    taken.insert(spelt[i] + suffix);
    contexts[i] += suffix;
  }
  return contexts;
}
