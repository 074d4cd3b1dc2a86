#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A hash map that iterates in first-insertion order. Assigning to an existing key keeps its place;
// erasing and re-adding a key moves it to the end. Iteration is read-only (keys index the table);
// values change through operator[], at or insert_or_assign.
//
// Every operation on one key takes constant time (amortised): an erased entry leaves a hole that
// iteration steps over, and the holes are closed up in one pass once they are as many as the entries,
// so that a server re-listing every key of a large map costs no more than listing them afresh.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;

private:
    using Slot = std::optional<value_type>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;

        reference operator*() const { return **_at; }
        pointer operator->() const { return &**_at; }
        const_iterator& operator++() {
            ++_at;
            SkipHoles();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._at == b._at; }

    private:
        friend class OrderedMap;
        const_iterator(const Slot* at, const Slot* end) : _at(at), _end(end) { SkipHoles(); }
        void SkipHoles() {
            while (_at != _end && !_at->has_value()) ++_at;
        }

        const Slot* _at = nullptr;
        const Slot* _end = nullptr;
    };
    using iterator = const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }

    size_type size() const { return _index.size(); }
    bool empty() const { return _index.empty(); }
    void reserve(size_type count) {
        _slots.reserve(count);
        _index.reserve(count);
    }
    void clear() {
        _slots.clear();
        _index.clear();
        _head = 0;
    }

    const_iterator begin() const { return At(_head); }
    const_iterator end() const { return At(_slots.size()); }

    bool contains(const K& key) const { return _index.contains(key); }
    const_iterator find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? end() : At(it->second);
    }

    V& at(const K& key) { return _slots[IndexOf(key)]->second; }
    const V& at(const K& key) const { return _slots[IndexOf(key)]->second; }
    // Null when the key is absent.
    const V* get(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second]->second;
    }

    // A value-initialised entry is appended when the key is absent.
    V& operator[](const K& key) { return _slots[Emplace(key).first]->second; }

    // Adds at the end, or replaces the value of an existing key in its place. True when added.
    template <class M>
    bool insert_or_assign(const K& key, M&& value) {
        auto [index, added] = Emplace(key);
        _slots[index]->second = std::forward<M>(value);
        return added;
    }

    // Adds at the end, or gives an existing key the value and moves it to the end: erase and then
    // insert_or_assign in one step, which keeps the key's index entry instead of dropping and rebuilding
    // it. True when added.
    template <class M>
    bool insert_or_move_to_back(const K& key, M&& value) {
        auto it = _index.find(key);
        if (it == _index.end()) return insert_or_assign(key, std::forward<M>(value));
        const size_type old = it->second;
        _slots[old]->second = std::forward<M>(value);
        if (old + 1 == _slots.size()) return false;
        // Room first, so that nothing below can throw once the entry has left its slot.
        if (_slots.size() == _slots.capacity()) _slots.reserve(2 * _slots.size());
        Slot entry = std::move(_slots[old]);
        _slots[old].reset();
        _slots.push_back(std::move(entry));
        it->second = _slots.size() - 1;
        AfterHole();
        return false;
    }

    // Returns the number of entries removed (0 or 1). Later entries keep their order.
    size_type erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return 0;
        const size_type removed = it->second;
        _index.erase(it);
        _slots[removed].reset();
        if (_index.empty()) {
            clear();
        } else {
            AfterHole();
        }
        return 1;
    }

    // Equal when the same entries come in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    const_iterator At(size_type index) const {
        const Slot* data = _slots.data();
        return const_iterator(data + index, data + _slots.size());
    }
    size_type IndexOf(const K& key) const {
        auto it = _index.find(key);
        if (it == _index.end()) throw std::out_of_range("OrderedMap: key not present");
        return it->second;
    }
    std::pair<size_type, bool> Emplace(const K& key) {
        if (auto it = _index.find(key); it != _index.end()) return {it->second, false};
        _slots.emplace_back(std::in_place, key, V{});
        try {
            _index.emplace(key, _slots.size() - 1);
        } catch (...) {
            _slots.pop_back();
            throw;
        }
        return {_slots.size() - 1, true};
    }
    // Keeps the last slot and the head on entries once a slot has emptied, and closes the holes up when
    // they are more than the entries. The map holds at least one entry.
    void AfterHole() {
        if (_slots.size() - _index.size() > _index.size()) {
            CloseHoles();
            return;
        }
        while (!_slots.back().has_value()) _slots.pop_back();
        while (!_slots[_head].has_value()) ++_head;
    }
    // Moves the entries down over the holes, in order, and points the index at their new places.
    void CloseHoles() {
        size_type to = 0;
        for (size_type from = 0; from < _slots.size(); ++from) {
            if (!_slots[from].has_value()) continue;
            if (to != from) {
                _slots[to] = std::move(_slots[from]);
                _index.find(_slots[to]->first)->second = to;
            }
            ++to;
        }
        _slots.resize(to);
        _head = 0;
    }

    // Entries in order, with a hole where one was erased; the last slot always holds an entry.
    std::vector<Slot> _slots;
    std::unordered_map<K, size_type, Hash> _index;
    // The first slot that holds an entry (the size of _slots when empty).
    size_type _head = 0;
};

}  // namespace engine
