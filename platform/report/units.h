// Geometry of the report model is in millimetres; layout and painting work in
// dots of 1/720 inch, a device-independent grid fine enough that fonts can be
// given as whole pixel sizes (a 9 pt font is 90 dots) and scaled to any device.
#pragma once

namespace report {

inline constexpr double kDotsPerInch = 720.0;
inline constexpr double kDotsPerMm = kDotsPerInch / 25.4;

inline double mmToDots(double mm)
{
    return mm * kDotsPerMm;
}
inline double dotsToMm(double dots)
{
    return dots / kDotsPerMm;
}
// Screen pixels at 96 dpi, the unit grid column widths come in.
inline double pixelsToMm(double px, double dpi = 96.0)
{
    return px * 25.4 / dpi;
}

} // namespace report
