/*
 * Sends the view's start clip to the audio manager, and stays silent when there is no manager
 * instance.
 */
#include "title/screen/TitleView.h"

#include "app/audio/AudioManager.h"

void TitleView::PlayStartSe() const {
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->PlaySE(_parts.startSe);
}
