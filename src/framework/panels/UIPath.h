#pragma once
// The panel names and the template each one is made from.
#include <string>
#include <utility>
#include <vector>

class UIPath {
public:
    // Name to resource path, in table order. The game's 22 panels, then the confirm dialog.
    class Table {
    public:
        using Entry = std::pair<std::string, std::string>;
        // The path of a name; nullptr when the table has no such name.
        const std::string* Find(const std::string& name) const;
        bool ContainsKey(const std::string& name) const { return Find(name) != nullptr; }
        const std::vector<Entry>& entries() const { return entries_; }
        int Count() const { return int(entries_.size()); }

    private:
        friend class UIPath;
        std::vector<Entry> entries_;
    };

    static const Table& Path();

    // Every panel path starts here, followed by the panel name.
    static constexpr const char* kDialogFolder = "Prefabs/Dialog/";
    // The game's own panels; the table's last entry after them is the confirm dialog.
    static constexpr int kGamePanelCount = 22;
};
