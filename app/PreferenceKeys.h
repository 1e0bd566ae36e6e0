#pragma once
// Every key of the preference store, declared once. All progress, purchases,
// the profile, the settings and the hand-over values between scenes live under
// these keys; no other file spells a key. Absent keys read 0, 0.0 or "" (the
// store's rule), so a fresh install starts at bus 0, level 0, no coins.
//
// Composite keys join a word and a decimal integer with no separator; where
// the integer comes first (the wheel set), it is written first.

#include <string>
#include <string_view>

namespace kerbside::keys {

// Money and level progress ------------------------------------------------------
inline constexpr std::string_view TotalCoins = "TotalCoins";                    ///< int: coin balance
inline constexpr std::string_view TotalDiamonds = "TotalDiamonds";              ///< int: diamond balance
inline constexpr std::string_view SelectedLevel = "SelectedLevel";              ///< int: level to play
inline constexpr std::string_view UnlockedLevelsCount = "UnlockedLevelsCount";  ///< int: playable levels (0 reads as 1)
inline constexpr std::string_view TotalLevels = "TotalLevels";                  ///< int: levels in the game
inline constexpr std::string_view LastLevelCompleted = "LastLevelCompleted";    ///< int: 1 once the last level has been completed
/// int: the most stars earned on level v (0..3; presence: the level was completed once)
inline std::string LevelStars(int v) { return "LevelStars" + std::to_string(v); }

// Bus and customisation (v = bus index) --------------------------------------------
inline constexpr std::string_view SelectedVehicle = "SelectedVehicle";  ///< int: bus to spawn
inline constexpr std::string_view NumberPlate = "NumberPlate";          ///< string: plate text, shared by all buses

/// int: paint colour index of bus v.
inline std::string Color(int v) { return "Color" + std::to_string(v); }
/// int: livery pattern index of bus v.
inline std::string Pattern(int v) { return "Pattern" + std::to_string(v); }
/// int: seat texture index of bus v.
inline std::string Seat(int v) { return "Seat" + std::to_string(v); }
/// int: wheel set index of bus v (the bus index comes first).
inline std::string WheelNum(int v) { return std::to_string(v) + "WheelNum"; }
/// int: 1 when the item behind a purchase lock is bought (v, then prefix, then id).
inline std::string PurchaseLock(int v, std::string_view prefix, int id) {
    return std::to_string(v) + std::string(prefix) + std::to_string(id);
}
/// int: units of product id the player holds.
inline std::string Product(int id) { return "Product" + std::to_string(id); }

// Company profile -------------------------------------------------------------------
inline constexpr std::string_view CompanyName = "CompanyName";        ///< string (presence: profile edited)
inline constexpr std::string_view DriverName = "DriverName";          ///< string (presence)
inline constexpr std::string_view SelectedAvatar = "SelectedAvatar";  ///< int: avatar picture index
inline constexpr std::string_view SelectedLogo = "SelectedLogo";      ///< int: logo picture index

// Daily rewards and gifts -------------------------------------------------------------
inline constexpr std::string_view LastSavedTime = "LastSavedTime";  ///< string: local date-time of the last claim
inline constexpr std::string_view NextDailyRewardToShowIndex = "NextDailyRewardToShowIndex";  ///< int
inline constexpr std::string_view DailyRewardToShowNow = "DailyRewardToShowNow";  ///< int: -1 = none
inline constexpr std::string_view currentTime = "currentTime";  ///< float: gift countdown remaining units

// Settings ------------------------------------------------------------------------------
inline constexpr std::string_view Controls = "Controls";  ///< int: 0 buttons, 1 steering wheel, 2 tilt
inline constexpr std::string_view SoundOFF = "SoundOFF";  ///< int: 1 = muted
inline constexpr std::string_view BackgroundMusicVolume = "BackgroundMusicVolume";  ///< float
inline constexpr std::string_view EffectsVolume = "EffectsVolume";                  ///< float
inline constexpr std::string_view QualityLevel = "QualityLevel";                    ///< int: graphics quality index
inline constexpr std::string_view FullScreen = "FullScreen";  ///< int: 1 = full screen (absent: the window as opened)
inline constexpr std::string_view WindowSize = "WindowSize";  ///< int: index into the window sizes offered (absent: as opened)

// Routes (n = region index) -------------------------------------------------------------
inline constexpr std::string_view SelectedState = "SelectedState";  ///< int: region chosen in the main menu
/// int: unlocked routes of region n (0 reads as 1).
inline std::string StateUnlockedRoutesCount(int n) { return "State" + std::to_string(n) + "UnlockedRoutesCount"; }
/// int: selected route of region n.
inline std::string StateRoute(int n) { return "State" + std::to_string(n) + "Route"; }
/// int: route count of region n.
inline std::string StateTotalRoutes(int n) { return "State" + std::to_string(n) + "TotalRoutes"; }

// Scene hand-over and markers -------------------------------------------------------------
inline constexpr std::string_view QENTSceneToLoadName = "QENTSceneToLoadName";  ///< string: next scene of the loading scene
inline constexpr std::string_view StoreBackScene = "StoreBackScene";            ///< string: back target of the store
inline constexpr std::string_view ProductBackScene = "ProductBackScene";        ///< string: back target of product purchase
/// int (presence): the scene has been loaded before. The key is the scene's name.
inline std::string FirstSceneLoad(std::string_view sceneName) { return std::string(sceneName); }
inline constexpr std::string_view FirstTime = "FirstTime";  ///< int (presence): start screen left once
inline constexpr std::string_view ImageName = "ImageName";  ///< int: screenshot counter

// Passenger satisfaction and interface colour theme ---------------------------------------
inline constexpr std::string_view xpVal = "xpVal";  ///< int: satisfaction points of the level

/// The four colours of the interface theme.
enum class ThemeColor { MainColor, SecondaryColor, TextColor, SecondaryTextColor };
/// float: one channel ('R', 'G', 'B' or 'A') of a theme colour, e.g. "MainColorR".
inline std::string ThemeChannel(ThemeColor color, char channel) {
    static constexpr std::string_view names[] = {"MainColor", "SecondaryColor", "TextColor", "SecondaryTextColor"};
    return std::string(names[static_cast<int>(color)]) + channel;
}

// Advertising, rating prompts, privacy and update notices (their own keys) ----------------
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view UpdateDialogueSkip = "UpdateDialogueSkip";
/// The update notice's per-version key.
inline std::string InformationVersion(int version) { return "InformationVersion" + std::to_string(version); }
inline constexpr std::string_view SkipCountStr = "SkipCountStr";
inline constexpr std::string_view LaunchedCount = "LaunchedCount";
inline constexpr std::string_view LastLaunchTime = "LastLaunchTime";
inline constexpr std::string_view DayBasedRatingTimeStart = "DayBasedRatingTimeStart";
inline constexpr std::string_view DayBasedRatingRemindMeLatterStarted = "DayBasedRatingRemindMeLatterStarted";
inline constexpr std::string_view LaunchCountRemindMeLatterStarted = "LaunchCountRemindMeLatterStarted";
inline constexpr std::string_view RatingSystemDisabled = "RatingSystemDisabled";
/// int: how often a rating event has been reported; the key is the event's name.
inline std::string RatingEventCount(std::string_view eventName) { return std::string(eventName); }

}  // namespace kerbside::keys
