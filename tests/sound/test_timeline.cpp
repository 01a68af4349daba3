// The tone timeline on a virtual clock: the renderer's view, sample by sample.
#include <gtest/gtest.h>

#include <vector>

#include "sound/timeline.h"
#include "sound/tone_generator.h"

namespace {

constexpr double rate = 48000;

struct Piece {
  int frequency;
  SampleTime start, end;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << p.frequency << " [" << p.start << ", " << p.end << ")";
}

// Renders in device-sized buffers until `until`, gluing spans of one state together
// (a new piece only where a tone starts or the state changes).
void render(ToneTimeline& tl, SampleTime until, std::vector<Piece>& out, SampleTime buffer = 256) {
  while (tl.now() < until) {
    SampleTime left = std::min(buffer, until - tl.now());
    while (left > 0) {
      const SampleTime at = tl.now();
      const Span s = tl.next(left);
      left -= s.length;
      if (!out.empty() && !s.starts && out.back().frequency == s.frequency && out.back().end == at)
        out.back().end = at + s.length;
      else
        out.push_back({s.frequency, at, at + s.length});
    }
  }
}

// The caller of start_tone on a device: lets the renderer run until the tone before
// ends within `lead` samples of it, then hands the tone ahead.
void play(ToneTimeline& tl, int frequency, double ticks, std::vector<Piece>& out,
          SampleTime lead = 256) {
  while (tl.queued_end() > tl.now() + lead) render(tl, tl.now() + 256, out);
  tl.add(frequency, ticks);
}

constexpr int rest = silence_frequency;

TEST(TicksToSamples, OneTickIsFiveNinetyFirstsOfASecond) {
  EXPECT_EQ(ticks_to_samples(91, rate), 5 * 48000);
  EXPECT_EQ(ticks_to_samples(1, rate), 2637);     // 2637.36
  EXPECT_EQ(ticks_to_samples(0.5, rate), 1319);   // 1318.68
  EXPECT_EQ(ticks_to_samples(1.65, rate), 4352);  // 4351.65
  EXPECT_EQ(ticks_to_samples(65535, rate), 172839560);
}

TEST(ToneTimeline, JoinedTonesFollowWithoutGapAndSumTheirTicks) {
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  render(tl, 1000, out);  // idle before the tune
  play(tl, 440, 1, out);
  play(tl, rest, 1, out);
  play(tl, 660, 1, out);
  play(tl, 880, 2, out);
  render(tl, 30000, out);
  // Each boundary is the rounded sum of ticks from the run's start: 2637.36, 5274.73,
  // 7912.09, 13186.8 — one-tick tones alternate 2637 and 2638 samples.
  const std::vector<Piece> want = {{rest, 0, 1000},   {440, 1000, 3637},  {rest, 3637, 6275},
                                   {660, 6275, 8912}, {880, 8912, 14187}, {rest, 14187, 30000}};
  EXPECT_EQ(out, want);
}

TEST(ToneTimeline, RoundingNeverAddsUpOverATune) {
  // 200 half-tick tones end where 100 ticks end, whatever each one rounded to.
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  for (int i = 0; i < 200; ++i) play(tl, i % 2 ? 500 : 600, 0.5, out);
  const SampleTime start = out.front().start;
  render(tl, start + ticks_to_samples(100, rate) + 10, out);
  ASSERT_GE(out.size(), 201u);
  EXPECT_EQ(out[199].end, start + ticks_to_samples(100, rate));
  EXPECT_EQ(out[199].end - out[0].start, 263736);
}

TEST(ToneTimeline, FractionalTicksAreHonouredToTheSample) {
  struct Case {
    double ticks;
    SampleTime samples;
  };
  for (const Case c : {Case{1.65, 4352}, Case{3.3, 8703}, Case{0.01, 26}, Case{9.9, 26110}}) {
    ToneTimeline tl(rate);
    std::vector<Piece> out;
    play(tl, 500, c.ticks, out);
    render(tl, 40000, out);
    ASSERT_GE(out.size(), 2u) << c.ticks;
    EXPECT_EQ(out[0].end - out[0].start, c.samples) << c.ticks;
    EXPECT_EQ(out[1].frequency, rest) << c.ticks;
  }
}

TEST(ToneTimeline, TonesHandedAheadStartOnTheirSampleInsideOneBuffer) {
  // Tones far shorter than a buffer, down to one sample, all queued before it is rendered.
  const double one_sample = 91.0 / (5 * rate);  // ticks
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  tl.add(300, 1);
  for (int k = 0; k < 6; ++k) tl.add(k % 2 ? 400 : 500, one_sample);
  tl.add(rest, 3 * one_sample);
  tl.add(600, 1);
  render(tl, 8000, out, 4096);
  const std::vector<Piece> want = {
      {300, 0, 2637},    {500, 2637, 2638}, {400, 2638, 2639}, {500, 2639, 2640},
      {400, 2640, 2641}, {500, 2641, 2642}, {400, 2642, 2643}, {rest, 2643, 2646},
      {600, 2646, 5284}, {rest, 5284, 8000}};  // 2 ticks and 9 samples from the run's start
  EXPECT_EQ(out, want);
}

TEST(ToneTimeline, ACutSilencesFromTheCallersPosition) {
  // Not ahead: the sounding tone stops where the renderer is. Ahead: the tone under way
  // ends as queued and the one handed after it never sounds.
  for (const bool ahead : {false, true}) {
    ToneTimeline tl(rate);
    std::vector<Piece> out;
    tl.add(330, 2);
    if (ahead) tl.add(660, 2);
    render(tl, 1000, out);
    tl.cut();
    const SampleTime at = ahead ? 5275 : 1000;
    EXPECT_EQ(tl.queued_end(), at) << ahead;
    render(tl, at, out);
    const Span after = tl.next(100);
    EXPECT_EQ(after.frequency, rest) << ahead;
    EXPECT_EQ(after.after_cut, !ahead) << ahead;  // the quick fade only if stopped short
    render(tl, 20000, out);
    ASSERT_EQ(out.size(), 2u) << ahead;
    EXPECT_EQ(out[0], (Piece{330, 0, at})) << ahead;
    EXPECT_EQ(out[1].frequency, rest) << ahead;
  }
}

TEST(ToneTimeline, ACutSequenceBetweenTonesLeavesNoGap) {
  // Tune 3 at speed 66: one-tick notes become cuts, and a note, a rest cut as it starts
  // and a run of notes cut as they start bring the next note in where the first ends.
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  play(tl, 165, 1, out);
  play(tl, rest, 3, out);
  tl.cut();
  for (int f : {125, rest, 660}) {
    play(tl, f, 1e-9, out);
    tl.cut();
  }
  play(tl, rest, 2, out);
  tl.cut();
  play(tl, 165, 1, out);
  render(tl, 10000, out);
  const std::vector<Piece> want = {{165, 0, 2637}, {165, 2637, 5274}, {rest, 5274, 10000}};
  EXPECT_EQ(out, want);
}

TEST(ToneTimeline, AToneAfterACutOrALateCallStartsANewRunAtOnce) {
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  play(tl, 330, 1, out);
  render(tl, 300, out);
  tl.cut();
  play(tl, 440, 1, out);   // starts where the renderer is, not where 330 would have ended
  render(tl, 10000, out);  // the caller is late: silence after 440 ends
  play(tl, 550, 1, out);
  render(tl, 20000, out);
  ASSERT_EQ(out.size(), 5u) << ::testing::PrintToString(out);
  EXPECT_EQ(out[1], (Piece{440, 300, 300 + 2637}));
  EXPECT_EQ(out[2], (Piece{rest, 2937, 10000}));
  EXPECT_EQ(out[3], (Piece{550, 10000, 10000 + 2637}));
}

TEST(ToneTimeline, TuneLengthMatchesItsWrittenFigure) {
  // Tune 2 at the nominal tempo: 76 pairs, 188 ticks, about 10.3 seconds.
  const int ticks[] = {2, 2, 2, 2, 2, 2, 2, 6, 4, 2, 2, 2, 2, 4, 2, 2, 8, 2, 2, 2, 2, 2, 2, 2, 6, 4,
                       2, 2, 2, 2, 4, 2, 2, 6, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2,
                       2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 6};
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  int sum = 0;
  for (int t : ticks) {
    play(tl, 500 + sum, t, out);  // distinct frequencies keep the pieces apart
    sum += t;
  }
  ASSERT_EQ(sum, 188);
  render(tl, tl.queued_end() + 1, out);
  EXPECT_EQ(out[75].end - out[0].start, ticks_to_samples(188, rate));
  EXPECT_NEAR(static_cast<double>(out[75].end - out[0].start) / rate, 10.33, 0.005);
}

TEST(ToneTimeline, ZeroLengthToneIsTakenAndGone) {
  ToneTimeline tl(rate);
  std::vector<Piece> out;
  play(tl, 500, 1e-6, out);
  EXPECT_FALSE(tl.sounding());
  play(tl, 600, 1, out);
  render(tl, 5000, out);
  const std::vector<Piece> want = {{600, 0, 2637}, {rest, 2637, 5000}};
  EXPECT_EQ(out, want);
}

}  // namespace
