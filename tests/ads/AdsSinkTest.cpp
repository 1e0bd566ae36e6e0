/*
 * Checks that the sink tallies by kind and name together: two ads and one analytics event, all
 * called LevelComplete, give 2, 1 and, for rating, 0.
 */
#include <gtest/gtest.h>

#include "ads/AdsSink.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

TEST(AdsSink, RecordsAndLogsEveryEventByKind) {
    kb::Runtime rt;
    kb::LogCapture log;
    auto& ads = rt.get<kerbside::AdsSink>();
    ads.showAd("LevelComplete");
    ads.showAd("LevelComplete");
    ads.logEvent("LevelComplete");
    EXPECT_EQ(ads.count("ad", "LevelComplete"), 2);
    EXPECT_EQ(ads.count("analytics", "LevelComplete"), 1);
    EXPECT_EQ(ads.count("rating", "LevelComplete"), 0);
    EXPECT_TRUE(log.contains("[ad] LevelComplete"));
}
