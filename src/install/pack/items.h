#pragma once
// The translated items a pack may carry, in the order the install run takes them. Every
// front end and the run loop over this one table, so an item is described in one place.

#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>

enum class Item { Help, Manual, Templates, Reports, Preferences };

enum class ItemKind {
  FileList,         // lines naming files
  FolderList,       // every line a folder: "DIR=" stands before the whole value
  PackPreferences,  // lines naming pack preference files, merged into the sets
};

struct ItemInfo {
  Item item;
  std::string_view setup_key;     // the key of setup.ini that lists it
  std::string_view command_name;  // the word switches and langpack use for it
  ItemKind kind;
  bool into_language_folder;
  // The caption of its check box before translation, and the language file entry that
  // translates it.
  std::string_view caption;
  std::string_view caption_form;
  std::string_view caption_component;
};

inline constexpr std::array<ItemInfo, 5> kItems = {{
    {Item::Help, "Help", "help", ItemKind::FileList, true, "Help file", "MorvaneForm", "HelpMenu.HelpItem"},
    {Item::Manual, "Manual", "manual", ItemKind::FileList, true, "Users guide", "MorvaneForm",
     "HelpMenu.HelpUsersGuideItem"},
    {Item::Templates, "Templates", "templates", ItemKind::FolderList, true, "Template files", "SetupForm",
     "CopyTemplatesCheck"},
    {Item::Reports, "Reports", "reports", ItemKind::FolderList, true, "Reports", "Messages", "MN-REPORTS"},
    {Item::Preferences, "Preferences", "preferences", ItemKind::PackPreferences, false, "Preferences", "MorvaneForm",
     "ToolsMenu.ToolsPreferencesItem"},
}};

// A choice of items.
class ItemSet {
 public:
  ItemSet() = default;
  static ItemSet All() { return ItemSet(Bits().set()); }

  bool contains(Item item) const { return bits_.test(Index(item)); }
  void insert(Item item) { bits_.set(Index(item)); }
  void erase(Item item) { bits_.reset(Index(item)); }
  bool empty() const { return bits_.none(); }
  friend bool operator==(const ItemSet&, const ItemSet&) = default;

 private:
  using Bits = std::bitset<kItems.size()>;
  explicit ItemSet(Bits bits) : bits_(bits) {}
  static size_t Index(Item item) { return static_cast<size_t>(item); }
  Bits bits_;
};
