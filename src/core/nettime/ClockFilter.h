#pragma once
// What one server's samples of an update tell about its offset (NTP's clock filter), and how the
// agreeing servers' estimates make one offset (NTP's clock combine). A sample's error is bounded
// by half its round trip: a reply held back on one leg moves the offset by half the hold-up, so
// the samples with the shortest round trips are the truest.
#include "core/nettime/SntpClient.h"

#include <vector>

namespace velunor {

// Samples whose round trip lies within this of the shortest are taken as equally true: they can
// move the estimate by half of it at most, and their mean evens out the stamps' own noise.
inline constexpr double kFilterWindow = 0.0001;  // seconds

// An estimate is tight when its least-held sample is expected within this of the floor (the round
// trip of a sample held nowhere): the offset then errs by half of that.
inline constexpr double kTightHold = 0.00025;  // seconds

struct OffsetEstimate {
    double offset = 0;          // seconds the server is ahead of the PC clock
    double delay = 0;           // the round trip the estimate rests on, seconds
    double rootDelay = 0;       // the server's own, as in its replies
    double rootDispersion = 0;
    int samples = 1;            // how many samples it averages

    // How far off the estimate may be: half its round trip, the server's own distance to its
    // reference, and half the filter's window.
    double distance() const;
};

OffsetEstimate estimateOf(const NtpReply& sample);

// A sample whose offset lies farther from the server's best sample than their round trips
// allow (their correctness intervals do not meet) is a popcorn spike.
bool isPopcornSpike(const NtpReply& sample, const std::vector<NtpReply>& earlier);

// The server's offset from the samples with the shortest round trips; samples must not be empty.
OffsetEstimate filterSamples(const std::vector<NtpReply>& samples);

// How far above the floor the least held of the agreeing servers' samples is expected to lie. A
// sample's hold is its round trip beyond its server's shortest (each server's shortest is what the
// others are measured from and is left out). Holds spread evenly up to twice their median put the
// least of n samples about 2 x median / (n + 1) above the floor. Zero where nothing was held (a
// quiet link, or no server with two samples).
double expectedLeastHold(const std::vector<std::vector<NtpReply>>& samplesByServer);

// The estimate of the server known most tightly (the least distance); where others are known as
// tightly (within half the filter's window), the plain mean of all their samples. A looser
// estimate would only pull toward its own larger error: hold-ups on a busy path lean every server
// the same way, so mixing them in does not even them out. Estimates must not be empty.
double combineEstimates(const std::vector<OffsetEstimate>& estimates);

}  // namespace velunor
