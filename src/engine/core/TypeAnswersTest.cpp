#include "engine/core/TypeAnswers.h"

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

namespace engine::detail {
namespace {

// A type is asked once while the table has room, whatever slot its address falls on, and keeps its
// answer; once the table is full the others are answered by asking each time, never by pushing one out.
TEST(TypeAnswersTest, EachTypeIsAskedOnceWhileThereIsRoomAndTheRestEveryTime) {
    TypeAnswers<int, 4> answers;
    const std::type_info* types[] = {&typeid(int),  &typeid(double), &typeid(char),
                                     &typeid(long), &typeid(float),  &typeid(short)};
    std::map<const std::type_info*, int> asked;
    const auto get = [&](const std::type_info* type, int answer) {
        return answers.Get(type, [&] {
            ++asked[type];
            return answer;
        });
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(get(types[i], i * 10), i * 10) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(asked[types[i]], 1) << i;
    for (int i = 4; i < 6; ++i) EXPECT_EQ(asked[types[i]], 3) << i;
}

}  // namespace
}  // namespace engine::detail
