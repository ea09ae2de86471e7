#pragma once
// The map every design table keeps its rows in: keyed lookup, rows in the order they were added.
#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Thrown when a table is asked for a key it does not have. The engine's hook and event
// boundaries catch it, log it and go on.
class TableKeyError : public std::out_of_range {
public:
    TableKeyError(const std::string& table, const std::string& key)
        : std::out_of_range("table " + table + " has no row " + key), table_(table), key_(key) {}
    const std::string& table() const { return table_; }
    const std::string& key() const { return key_; }

private:
    std::string table_, key_;
};

template <class K, class Row>
class TableMap {
public:
    explicit TableMap(std::string name) : name_(std::move(name)) {}

    void Add(const K& key, Row row) {
        index_.emplace(key, rows_.size());
        rows_.emplace_back(key, std::move(row));
    }

    // The row under the key; TableKeyError when there is none.
    const Row& operator[](const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw TableKeyError(name_, KeyText(key));
        return rows_[it->second].second;
    }
    const Row& at(const K& key) const { return (*this)[key]; }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    // Copies the row into out and answers true when the key is present.
    bool TryGetValue(const K& key, Row& out) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        out = rows_[it->second].second;
        return true;
    }
    const Row* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second].second;
    }
    int Count() const { return int(rows_.size()); }
    // Insertion-order scan: for (const auto& [key, row] : Table_x::data()).
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    const std::string& name() const { return name_; }

private:
    static std::string KeyText(const K& key) {
        std::ostringstream s;
        s << key;
        return s.str();
    }
    std::string name_;
    std::vector<std::pair<K, Row>> rows_;
    std::unordered_map<K, std::size_t> index_;
};
