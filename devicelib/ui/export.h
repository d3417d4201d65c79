#pragma once
// What the shared library Pentrix_KUV2_F5 exports (its version script keeps everything else
// inside).
#define PENTRIX_KUV2_EXPORT __attribute__((visibility("default")))
