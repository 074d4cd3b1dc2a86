#pragma once

#include "engine/codec/ArrayRecordFormatter.h"

// Whether the player has agreed to the terms of use; inside the user save, so the terms dialog shows
// once per installation (and again after the save is lost or reset).
class TermsSave {
public:
    bool TermsOfUseAgreement = false;

    bool operator==(const TermsSave&) const = default;
};

// Saved form: [TermsOfUseAgreement]; an empty array reads as not agreed.
class TermsSaveFormatter final : public engine::codec::ArrayRecordFormatter<TermsSave> {
public:
    TermsSaveFormatter() : ArrayRecordFormatter({engine::codec::Field(&TermsSave::TermsOfUseAgreement)}) {}
};
