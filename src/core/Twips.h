#pragma once

// Window positions and sizes of the shop's screens are given in twips; the screens of the day
// had 15 twips to a pixel, and the windows keep that scale.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}
