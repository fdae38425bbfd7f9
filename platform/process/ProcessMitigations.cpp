#include "platform/process/ProcessMitigations.h"

#include <windows.h>

#include "platform/process/Kernel32Function.h"

namespace platform {

namespace {

using SetPolicyFunction = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);

// Asks for the policy of type Policy that fill describes.
template <class Policy, class Fill>
bool Set(SetPolicyFunction setPolicy, PROCESS_MITIGATION_POLICY kind, Fill fill) {
    Policy policy{};
    fill(policy);
    return setPolicy != nullptr && setPolicy(kind, &policy, sizeof policy) != FALSE;
}

// SetProcessMitigationPolicy: Windows 8 and later.
SetPolicyFunction SetPolicy() {
    return FindKernel32Function<SetPolicyFunction>("SetProcessMitigationPolicy");
}

} // namespace

TProcessMitigations SetProcessMitigations() {
    const auto setPolicy = SetPolicy();
    TProcessMitigations set;
    set.RedirectionTrust = Set<PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY>(
        setPolicy, ProcessRedirectionTrustPolicy,
        [](auto& policy) { policy.EnforceRedirectionTrust = 1; });
    set.ImageLoad = Set<PROCESS_MITIGATION_IMAGE_LOAD_POLICY>(
        setPolicy, ProcessImageLoadPolicy, [](auto& policy) {
            policy.NoRemoteImages = 1;
            policy.NoLowMandatoryLabelImages = 1;
            policy.PreferSystem32Images = 1;
        });
    set.ExtensionPoints = Set<PROCESS_MITIGATION_EXTENSION_POINT_DISABLE_POLICY>(
        setPolicy, ProcessExtensionPointDisablePolicy,
        [](auto& policy) { policy.DisableExtensionPoints = 1; });
    return set;
}

bool SetStrictHandleChecks() {
    return Set<PROCESS_MITIGATION_STRICT_HANDLE_CHECK_POLICY>(
        SetPolicy(), ProcessStrictHandleCheckPolicy, [](auto& policy) {
            policy.RaiseExceptionOnInvalidHandleReference = 1;
            policy.HandleExceptionsPermanentlyEnabled = 1;
        });
}

} // namespace platform
