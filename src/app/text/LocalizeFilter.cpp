#include "app/text/LocalizeFilter.h"

#include "engine/core/GameObject.h"

namespace {
std::function<bool()>& UserExistQuery() {
    static std::function<bool()> query;
    return query;
}
}  // namespace

void LocalizeFilter::SetUserExistQuery(std::function<bool()> query) {
    UserExistQuery() = std::move(query);
}

void LocalizeFilter::Awake() {
    using Tarka::DataType::Language;
    const bool userExists = UserExistQuery() && UserExistQuery()();
    const std::string suffix = userExists ? Language::Current : Language::GetDefaultSuffix();
    GetGameObject().SetActive(_type == Language::ConvertSuffixToType(suffix));
}
