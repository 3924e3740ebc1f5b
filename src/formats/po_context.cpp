#include "formats/po_context.h"

#include <map>
#include <set>

namespace {

constexpr std::string_view kMessageKind = "Message";

std::string BaseContext(const TTranslateItem& item) {
  if (item.Kind == kMessageKind) return std::string(kMessageKind) + ":" + std::string(item.ComponentName);
  return std::string(item.FormName) + "." + std::string(item.ComponentName);
}

}  // namespace

std::vector<std::string> ItemContexts(const TLanguageFile& file) {
  std::vector<std::string> contexts;
  contexts.reserve(static_cast<size_t>(file.Count()));
  for (int i = 0; i < file.Count(); ++i) contexts.push_back(BaseContext(file.Items(i)));
  // Every base context is taken by its first item before a repeated one is numbered, so
  // that a number never takes the name a later item has of its own.
  std::set<std::string> taken(contexts.begin(), contexts.end());
  std::map<std::string, int> seen;
  for (std::string& context : contexts) {
    int& occurrence = seen[context];
    if (++occurrence == 1) continue;
    std::string numbered;
    do numbered = context + "#" + std::to_string(occurrence++);
    while (taken.contains(numbered));
    --occurrence;
    taken.insert(numbered);
    context = std::move(numbered);
  }
  return contexts;
}
