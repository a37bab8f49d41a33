// Peaks between the samples: what a converter's reconstruction reaches, found
// by four-times oversampling, as loudness meters measure a true peak.
#pragma once
#include <vector>

#include "tools/pcm.h"

// Per frame, the largest magnitude over every channel of the sample and the
// three points oversampled after it.
std::vector<float> frame_true_peaks(const Pcm& pcm);
// The block's true peak in dBTP; -HUGE_VAL for silence.
double pcm_true_peak_db(const Pcm& pcm);
