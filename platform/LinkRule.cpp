#include "platform/LinkRule.h"

#include "platform/Elevation.h"

namespace platform {

TLinkRule LinkRuleForUsersFiles() {
    static const TLinkRule rule = IsElevated() ? TLinkRule::Refuse : TLinkRule::Follow;
    return rule;
}

} // namespace platform
