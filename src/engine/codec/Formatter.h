#pragma once

#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::codec {

class SerializerOptions;

// The untyped face of a formatter, as resolvers hand it out.
class FormatterBase {
public:
    virtual ~FormatterBase() = default;
};

// Writes and reads one type. Formatters hold no per-call state, so one object serves every call; the
// formatters of nested members are taken from the options' resolver chain at call time.
// Deserialize throws DecodeError when the bytes do not hold a T.
template <class T>
class Formatter : public FormatterBase {
public:
    virtual void Serialize(MessagePackWriter& writer, const T& value,
                           const SerializerOptions& options) const = 0;
    virtual T Deserialize(MessagePackReader& reader, const SerializerOptions& options) const = 0;
};

// The formatter for T: the first resolver of the options' chain that knows T, else the built-in formatter
// for T, else FormatterNotFoundError. Defined in Serializer.h.
template <class T>
const Formatter<T>& GetFormatter(const SerializerOptions& options);

}  // namespace engine::codec
