// The Event Log entry the service writes for each switch outcome.
#include <gtest/gtest.h>

#include "ServiceEvent.h"
#include "SwitchExitCode.h"

using namespace linepick;

TEST(SwitchEvent, EachOutcomeHasItsOwnEntryAndOnlyAFinishedSwitchIsInformation) {
    const SwitchOutcome outcomes[] = {SwitchOutcome::Finished,          SwitchOutcome::GatewayFailed,
                                      SwitchOutcome::DnsFailed,         SwitchOutcome::NoConnectionToChange,
                                      SwitchOutcome::ShellDidNotFinish, SwitchOutcome::ValueRefused,
                                      SwitchOutcome::TrafficElsewhere,  SwitchOutcome::StoppedByClose};
    for (const SwitchOutcome outcome : outcomes) {
        const ServiceEvent event = SwitchEvent(outcome);
        // The entry's number tells the same as the /LINE exit code of that outcome.
        EXPECT_EQ(static_cast<int>(event.id), 100 + static_cast<int>(ExitCodeOf(outcome))) << static_cast<int>(outcome);
        EXPECT_EQ(event.level,
                  outcome == SwitchOutcome::Finished ? ServiceEventLevel::Information : ServiceEventLevel::Warning)
            << static_cast<int>(outcome);
    }
}
