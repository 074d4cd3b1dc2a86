#pragma once

#include <memory>
#include <typeindex>

#include "engine/codec/Resolver.h"
#include "engine/codec/TableResolver.h"

namespace MessagePack::Resolvers {

// The formatters of the local save records: the save-records member of the default serializer chain,
// joined at start-up with ResolverChain::Join(ResolverChain::Slot::SaveRecords, Instance()). A type it
// does not hold is left to the next resolver. Lists and maps of save types need no entry of their
// own: the codec's built-in list and map formatters take their elements from the chain.
//
// Records of this folder are added by the constructor; a record of another subsystem registers with one
// line at start-up, before the first save or load:
//     MessagePack::Resolvers::GeneratedResolver::Instance()->Add<MapSave, MapSaveFormatter>();
// Each formatter is created once when added, so every request for a type gets the same object.
// Main thread only: registration must end before any serialization runs on another thread.
class GeneratedResolver final : public engine::codec::Resolver {
public:
    // The process-wide resolver that the default serializer options ask first.
    static const std::shared_ptr<GeneratedResolver>& Instance();

    GeneratedResolver();

    // Throws std::logic_error for a type registered twice.
    template <class T, class TFormatter>
    GeneratedResolver& Add() {
        _table.Add<T, TFormatter>();
        return *this;
    }

    const engine::codec::FormatterBase* GetFormatter(std::type_index type) const override;

private:
    engine::codec::TableResolver _table;
};

}  // namespace MessagePack::Resolvers
