/*
 * Ties the game to the engine at start-up: it connects the listeners between folders, then enters
 * each component class in the type registry under a text name. It depends on headers from every
 * part of the game, so that the lower folders need not include the higher ones to reach them. A
 * separate entry point puts the shared static fields back to their starting values without
 * touching what was registered or connected.
 */
#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/common/panel_text.h"
#include "game/common/shared_field.h"
#include "game/enemies/bow_rotator.h"
#include "game/enemies/en_slot_master.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/rotate_object.h"
#include "game/enemies/test.h"
#include "game/level/collisions.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"
#include "game/level/random_switch.h"
#include "game/look/archer_pose.h"
#include "game/look/death_mark.h"
#include "game/look/enemy_look.h"
#include "game/look/hit_puff.h"
#include "game/look/level_dressing.h"
#include "game/look/level_sounds.h"
#include "game/look/orb_beacons.h"
#include "game/look/orb_glow.h"
#include "game/look/play_framing.h"
#include "game/look/wall_bump.h"
#include "game/progression/analytics_consent.h"
#include "game/progression/analytics_handler_qorvin.h"
#include "game/progression/bow_model.h"
#include "game/progression/carried_bow.h"
#include "game/progression/ches_box.h"
#include "game/progression/chosen_bow_picture.h"
#include "game/progression/facebook_handler_qorvin.h"
#include "game/progression/game_analytics_handler_qorvin.h"
#include "game/progression/garage_manager.h"
#include "game/progression/gif_ad_loading_handler.h"
#include "game/progression/gif_ad_showing_handler.h"
#include "game/progression/vehicle_upgrade.h"
#include "game/screens/complete.h"
#include "game/screens/drag_hint.h"
#include "game/screens/fail.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/l_complete.h"
#include "game/screens/l_fail.h"
#include "game/screens/level_pages.h"
#include "game/screens/level_progress.h"
#include "game/screens/m_menu.h"
#include "game/screens/menu.h"
#include "game/screens/page_swiper.h"
#include "game/screens/save_notice.h"
#include "game/screens/ui_animation.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_sounds.h"

namespace quiver::game {
namespace {

// Lives at namespace scope because its address is handed to LevelEvents; a local object would be
// gone once ConnectFolders returned, leaving the listener dangling.
const LevelPages kLevelPages;

/// Lower folders tell higher ones through listeners declared low; this is where they meet.
void ConnectFolders() {
    LevelEvents::Connect(&kLevelPages);
    // Page reports go through a plain function pointer, so the sender needs to know nothing of the
    // analytics class behind it.
    ConnectPageSink(&AnalyticsHandler_Qorvin::ReportToInstance);
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // Runs on every call of this function, ahead of the registrations, so the listeners are in
    // place before a scene can create any component by name.
    ConnectFolders();
    // Each string matches its class name letter for letter, underscores and capitals included.
    // Scene files refer to types by these strings, so renaming a class is harmless to them only
    // while its string stays the same. A new component needs its header among the includes and a
    // line of its own here, or scenes have no name to ask for it by.
    registry.Add<GameManager>("GameManager");
    registry.Add<RandomSwitch>("RandomSwitch");
    registry.Add<Player>("Player");
    registry.Add<Collisions>("Collisions");
    registry.Add<Menu>("Menu");
    registry.Add<DragHint>("DragHint");
    registry.Add<SaveNotice>("SaveNotice");
    registry.Add<LevelProgress>("LevelProgress");
    registry.Add<UiSounds>("UiSounds");
    registry.Add<AnalyticsHandler_Qorvin>("AnalyticsHandler_Qorvin");
    registry.Add<FacebookHandler_Qorvin>("FacebookHandler_Qorvin");
    registry.Add<GameAnalytics_Handler_Qorvin>("GameAnalytics_Handler_Qorvin");
    registry.Add<EnemyController>("EnemyController");
    registry.Add<EnSlotMaster>("EnSlotMaster");
    registry.Add<RotateObject>("RotateObject");
    registry.Add<BowRotator>("BowRotator");
    registry.Add<Test>("Test");
    registry.Add<Complete>("Complete");
    registry.Add<Fail>("Fail");
    registry.Add<ArcherPose>("ArcherPose");
    registry.Add<EnemyLook>("EnemyLook");
    registry.Add<HitPuff>("HitPuff");
    registry.Add<UIManager>("UIManager");
    registry.Add<InGameController>("InGameController");
    registry.Add<MMenu>("MMenu");
    registry.Add<UIAnimation>("UIAnimation");
    registry.Add<PageSwiper>("PageSwiper");
    registry.Add<LComplete>("LComplete");
    registry.Add<LFail>("LFail");
    registry.Add<LevelSounds>("LevelSounds");
    registry.Add<DeathMark>("DeathMark");
    registry.Add<OrbGlow>("OrbGlow");
    registry.Add<WallBump>("WallBump");
    registry.Add<LevelDressing>("LevelDressing");
    registry.Add<OrbBeacons>("OrbBeacons");
    registry.Add<PlayFraming>("PlayFraming");
    registry.Add<GarageManager>("GarageManager");
    registry.Add<VehicleUpgrade>("VehicleUpgrade");
    registry.Add<BowModel>("BowModel");
    registry.Add<CarriedBow>("CarriedBow");
    registry.Add<ChesBox>("ChesBox");
    registry.Add<ChosenBowPicture>("ChosenBowPicture");
    registry.Add<GifAdLoadingHandler>("GifAdLoadingHandler");
    registry.Add<GifAdShowingHandler>("GifAdShowingHandler");
}

void ResetSharedState() {
    // Fields that are references to shared values, such as the controller's enemieskilled, espeed
    // and bulletspeed, show the restored values too, since they hold no copy.
    SharedField::RestoreAll();
}

}  // namespace quiver::game
