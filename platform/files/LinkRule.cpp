#include "platform/files/LinkRule.h"

#include "platform/process/Elevation.h"

namespace platform {

TLinkRule LinkRuleForUsersFiles() {
    static const TLinkRule rule = IsElevated() ? TLinkRule::Refuse : TLinkRule::Follow;
    return rule;
}

} // namespace platform
