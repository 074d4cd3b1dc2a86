#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A hash map that iterates in first-insertion order. Assigning to an existing key keeps its place;
// erasing and re-adding a key moves it to the end. Iteration is read-only (keys index the table);
// values change through operator[], at or insert_or_assign.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }

    size_type size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void reserve(size_type count) {
        _entries.reserve(count);
        _index.reserve(count);
    }
    void clear() {
        _entries.clear();
        _index.clear();
    }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool contains(const K& key) const { return _index.contains(key); }
    const_iterator find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }

    V& at(const K& key) { return _entries[IndexOf(key)].second; }
    const V& at(const K& key) const { return _entries[IndexOf(key)].second; }
    // Null when the key is absent.
    const V* get(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    // A value-initialised entry is appended when the key is absent.
    V& operator[](const K& key) { return _entries[Emplace(key).first].second; }

    // Adds at the end, or replaces the value of an existing key in its place. True when added.
    template <class M>
    bool insert_or_assign(const K& key, M&& value) {
        auto [index, added] = Emplace(key);
        _entries[index].second = std::forward<M>(value);
        return added;
    }

    // Returns the number of entries removed (0 or 1). Later entries keep their order.
    size_type erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return 0;
        const size_type removed = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
        for (size_type i = removed; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return 1;
    }

    // Equal when the same entries come in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    size_type IndexOf(const K& key) const {
        auto it = _index.find(key);
        if (it == _index.end()) throw std::out_of_range("OrderedMap: key not present");
        return it->second;
    }
    std::pair<size_type, bool> Emplace(const K& key) {
        if (auto it = _index.find(key); it != _index.end()) return {it->second, false};
        _entries.emplace_back(key, V{});
        try {
            _index.emplace(key, _entries.size() - 1);
        } catch (...) {
            _entries.pop_back();
            throw;
        }
        return {_entries.size() - 1, true};
    }

    std::vector<value_type> _entries;
    std::unordered_map<K, size_type, Hash> _index;
};

}  // namespace engine
