#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/ItemMessages.h"

namespace Tarka::Definition {

// A present waiting in the present box.
struct CouponsItem {
    std::optional<std::string> id;
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
    std::optional<std::string> message_ja;
    std::optional<std::string> message_en;
    std::optional<std::string> message_zhtw;
    std::optional<std::string> message_pt;
    std::optional<std::string> message_es;
    std::int32_t finished_at = 0;
};

// A present already received, for the history window.
struct ReceivedCouponsItem {
    std::optional<std::string> id;
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
    std::optional<std::string> message_ja;
    std::optional<std::string> message_en;
    std::optional<std::string> message_zhtw;
    std::optional<std::string> message_pt;
    std::optional<std::string> message_es;
    std::int32_t finished_at = 0;
    std::int32_t received_at = 0;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// POST "/coupon/receive": one present's id, or every listed id in list order.
struct CouponReceive {
    std::optional<std::vector<std::string>> coupon_ids;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// GET "/coupon".
struct CouponList {
    std::optional<std::vector<std::shared_ptr<Definition::CouponsItem>>> coupons;
};

// The ids the server gave, which alone leave the box's list.
struct CouponReceive {
    std::optional<std::vector<std::string>> coupon_ids;
    std::shared_ptr<Definition::Item> item;
};

// GET "/coupon/history".
struct CouponGetHistory {
    std::optional<std::vector<std::shared_ptr<Definition::ReceivedCouponsItem>>> received_coupons;
};

}  // namespace Tarka::Response
