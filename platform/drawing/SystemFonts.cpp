/*
 * Builds a new font on each call from the system's current non-client metrics; the returned Font
 * owns it.
 */
#include "platform/drawing/SystemFonts.h"

namespace platform {

namespace {

NONCLIENTMETRICSW NonClientMetrics() {
    NONCLIENTMETRICSW metrics{};
    // The call checks this size, so it must be set first.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

} // namespace

Font CaptionFont() {
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    return Font(CreateFontIndirectW(&metrics.lfCaptionFont));
}

Font MessageFont() {
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    return Font(CreateFontIndirectW(&metrics.lfMessageFont));
}

} // namespace platform
