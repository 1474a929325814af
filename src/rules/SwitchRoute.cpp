// Who runs a line's switch, from the service look-up and the token's group.
#include "SwitchRoute.h"

namespace linepick {

SwitchRoute ChooseSwitchRoute(ServiceLookup service, bool serviceBusy, bool administratorsGroupEnabled,
                              bool startedThroughPrompt) {
    if (service == ServiceLookup::Verified) return SwitchRoute::ThroughService;
    if (serviceBusy) return SwitchRoute::ServiceBusy;
    if (administratorsGroupEnabled) return SwitchRoute::Itself;
    return startedThroughPrompt ? SwitchRoute::NeedsRights : SwitchRoute::RightsPrompt;
}

}  // namespace linepick
