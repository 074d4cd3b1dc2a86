#pragma once

#include <memory>
#include <utility>

namespace playerdata {

// A stream or reactive property held by a save record. Streams cannot be copied or moved, while records
// are values: decoding builds one and hands it on, and a record is copied now and then. A copy gets a
// stream of its own that nobody follows yet; assigning a record's values keeps the target's stream and
// its subscribers; a move hands the stream and its subscribers to the new record.
template <class S>
class RecordStream {
public:
    RecordStream() : _stream(std::make_unique<S>()) {}

    RecordStream(const RecordStream&) : RecordStream() {}
    RecordStream& operator=(const RecordStream&) { return *this; }
    RecordStream(RecordStream&&) noexcept = default;
    RecordStream& operator=(RecordStream&&) noexcept = default;

    S& operator*() const { return *_stream; }
    S* operator->() const { return _stream.get(); }

private:
    std::unique_ptr<S> _stream;
};

}  // namespace playerdata
