/*
 * Each enabling of this screen counts one win, stores the new count and animates the chest bar
 * towards it. When the bar is full, or at once if there is no bar image, BarFilled either shows
 * Continue or settles the chest: the gift is chosen and granted and the count reset before
 * OpenAnimation starts, so the animation only presents what is already decided. GiftRisen ends
 * that path by revealing the caption and Continue, and NextLevel leaves through the blur. The
 * count and the first-chest flag are read back from the key-value store in Awake.
 */
#include "game/end_screens/reward_ui_in_game.h"

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/effect_blur.h"
#include "game/puzzle/level_controller.h"
#include "game/services/localize_manager.h"
#include "engine/storage/key_value_store.h"

namespace game {
namespace {
// One unlock callback is shared by all instances of the screen. It starts empty, which OpenChest
// treats the same as no skin left to give.
RewardUIInGame::SkinUnlock& SkinSource() {
  static RewardUIInGame::SkinUnlock unlock;
  return unlock;
}
}  // namespace

RewardUIInGame::Count RewardUIInGame::CountWin(int stored, int max) {
  Count c;
  c.max = max;
  // A stored count at or past max, or below 0, starts a fresh bar at 0. With stored 2 and max 3,
  // after is 3 and the chest opens; stored 3 with max 5 gives after 4 and no chest.
  c.before = stored >= max || stored < 0 ? 0 : stored;
  c.after = c.before + 1;
  c.opens = c.after >= max;
  c.nextMax = c.opens && max == kFirstChestWins ? kChestWins : max;
  return c;
}

void RewardUIInGame::SetUnlockRandomSkin(SkinUnlock unlock) { SkinSource() = std::move(unlock); }

void RewardUIInGame::SetIndexPercent(int value) {
  indexPercent = value;
  GameManager::Store().SetInt(kIndexKey, value);
}

void RewardUIInGame::Awake() {
  engine::KeyValueStore& store = GameManager::Store();
  indexPercent = store.GetInt(kIndexKey, 0);
  maxPercent = store.GetInt(playerPrefs_checkfirstchests, 0) != 0 ? kChestWins : kFirstChestWins;
  if (giftReward) m_giftHome = giftReward->anchoredPosition();
  if (ContinueButton) m_continueHome = engine::ui::RectTransform::Of(ContinueButton)->anchoredPosition();
}

void RewardUIInGame::OnEnable() {
  m_leaving = false;
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  const Count c = CountWin(indexPercent, maxPercent);
  // Stored before the bar animates, so the win counts even if the screen is closed during the
  // fill; c keeps both counts for the label and the tween.
  SetIndexPercent(c.after);
  if (textPercent) textPercent->text = std::to_string(c.after) + "/" + std::to_string(c.max);
  if (PopupReward) PopupReward->SetActive(true);
  if (imageChestsBorder) imageChestsBorder->gameObject()->SetActive(true);
  if (skeletonAnimationGift) {
    skeletonAnimationGift->Stop(true);
    skeletonAnimationGift->gameObject()->SetActive(false);
  }
  if (chestInBar) chestInBar->Play("idle", 1);
  if (giftImage) giftImage->gameObject()->SetActive(false);
  if (giftCaption) giftCaption->gameObject()->SetActive(false);
  m_ticketToFly = false;
  if (ContinueButton) ContinueButton->SetActive(false);
  if (imageChests) {
    // For a count going from 1 to 2 of 3 the bar runs from about 0.33 to 0.67; without the casts,
    // integer division would give 0 for both.
    imageChests->fillAmount = static_cast<float>(c.before) / static_cast<float>(c.max);
    engine::Tweens::FillAmount(imageChests, static_cast<float>(c.after) / static_cast<float>(c.max), 0.9f)
        ->OnComplete([this, c] { BarFilled(c); });
  } else {
    BarFilled(c);
  }
}

void RewardUIInGame::OnDisable() { engine::Routines::StopAll(this); }

void RewardUIInGame::BarFilled(Count c) {
  if (!c.opens) {
    if (ContinueButton) ContinueButton->SetActive(true);
    return;
  }
  // Recorded when the first chest opens, so that Awake picks kChestWins after a restart.
  if (maxPercent == kFirstChestWins) {
    GameManager::Store().SetInt(playerPrefs_checkfirstchests, 1);
    maxPercent = kChestWins;
  }
  OpenChest();
  // The next win counts from 0. The label still shows the full bar, such as 3/3, because it was
  // written in OnEnable.
  SetIndexPercent(0);
  engine::Routines::Start(this, OpenAnimation());
}

void RewardUIInGame::OpenChest() {
  std::optional<engine::Sprite> skin = SkinSource() ? SkinSource()() : std::nullopt;
  if (skin) {
    if (giftImage) giftImage->SetSprite(*skin);
    if (giftCaption) giftCaption->text = LocalizeManager::GetText("chest_new_skin");
    return;
  }
  if (giftImage) giftImage->SetSprite(spriteMagicTicket);
  // Granted now, so a chest opened is never lost; the ticket's flight to the wallet comes once the gift has risen.
  ItemManager::RaiseItem(ItemName::TICKET_MAGIC, 1, "RewardUI", ItemSourceType::Open_Chest);
  m_ticketToFly = true;
  if (giftCaption) giftCaption->text = LocalizeManager::GetText("chest_magic_ticket");
}

// Waits 0.5 s, swaps the bar for the big chest, waits 1.6 s, then raises the gift for 1 s, so the
// caption and Continue appear about 3.1 s after the bar filled.
engine::Routine RewardUIInGame::OpenAnimation() {
  co_await engine::WaitForSeconds{0.5f};
  if (PopupReward) PopupReward->SetActive(false);
  if (imageChestsBorder) imageChestsBorder->gameObject()->SetActive(false);
  if (chestInBar) chestInBar->Stop(true);
  if (skeletonAnimationGift) {
    skeletonAnimationGift->gameObject()->SetActive(true);
    engine::ui::Animator* chest = skeletonAnimationGift;
    chest->Play("open", 0, [chest] { chest->Play("idle_2", 1); });
    SoundManager::Instance().PlaySound(AudioClipType::SFX_WOODIMPACT_1);
  }
  co_await engine::WaitForSeconds{1.6f};
  if (giftImage && giftReward) {
    giftImage->gameObject()->SetActive(true);
    // Goes back to the position saved in Awake, since an earlier chest leaves the gift kGiftRise
    // higher and scaled to 1.8.
    giftReward->SetAnchoredPosition(m_giftHome);
    giftReward->transform()->SetLocalScale({0.5f, 0.5f, 1});
    engine::Tweens::Scale(giftReward->transform(), 1.8f, 0.5f)->SetEase(engine::Ease::OutBack);
    engine::Tweens::AnchorMove(giftReward, m_giftHome + engine::Vector2{0, kGiftRise}, 1.0f)
        ->SetEase(engine::Ease::OutQuad)
        .OnComplete([this] { GiftRisen(); });
  } else {
    GiftRisen();
  }
}

void RewardUIInGame::GiftRisen() {
  if (giftCaption) giftCaption->gameObject()->SetActive(true);
  if (m_ticketToFly) {
    m_ticketToFly = false;
    ItemRewardModule ticket;
    ticket.name = ItemName::TICKET_MAGIC;
    ticket.value = 1;
    ticket.iIcon = giftImage;
    ItemManager::ShowFlight({ticket}, nullptr);
    SoundManager::Instance().PlaySound(AudioClipType::SFX_REWARD_COUNT);
  }
  if (ContinueButton) ContinueButton->SetActive(true);
}

void RewardUIInGame::NextLevel() {
  // A second tap while the blur runs would load the next level again.
  if (m_leaving) return;
  m_leaving = true;
  CanvasManagerGamePlay* registry = CanvasManagerGamePlay::get_Instance();
  EffectBlur* blur = registry && registry->EffectBlurWin ? registry->EffectBlurWin : EffectBlur::get_Instance();
  engine::GameObject* self = gameObject();
  blur->Play([self] {
    if (LevelController* flow = LevelController::get_Instance()) flow->NextLevel();
    self->SetActive(false);
  });
}

}  // namespace game
