/*
 * Turns a paid item into a message box with a localized title and a body of name, space and count,
 * and passes the caller's continuation on to the message's result callback.
 */
#include "progression/challenge/ChallengeReward.h"

#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"

void ChallengeReward::ShowItem(const ItemData& item, std::function<void()> onClosed) {
    const std::string name = Word::ItemName(item.TypeInt(), item.Id).Name.value_or("");
    Nimbel::UI::GlobalCanvas::ShowMessage(TextManager::Get("ui_challenge_reward_title"),
                                          name + " " + Word::ItemCount(item.Count),
                                          [onClosed = std::move(onClosed)](UIDialogResult) {
                                              // Calling an empty std::function throws, so this
                                              // check lets a caller pass none.
                                              if (onClosed) onClosed();
                                          });
}
