// Invariants a change here must keep:
// - Each tick runs the hooks (registration order), then the timers (scheduling order); entries added
//   during a tick lie past its bounds and first count time in the next one.
// - A counting timer's elapsed is now_ - start and its time since the last run now_ - lastRun; a held
//   timer keeps those two amounts in start and lastRun themselves. Hold and resume turn one into the
//   other at turnTime(): a timer the running tick has not reached yet has not counted this tick's dt.
// - dueAt_[i] is start + dueAfter() for a counting timer and +inf for a held or dead one. It is stale
//   as soon as start, interval, delay, runs, held or dead change: arm() it then. A due time earlier
//   than the truth only costs a look (the tick re-checks the timer); a later one loses a run.
//   nextDue_ is never later than any counting timer's dueAt_; noteDue() lowers it.
// - A call-back's node is kept alive by a Ref::KeepAlive, not a retain: a fire reads and writes
//   nothing on the node itself, whose lines the call-back may never touch. On long lists it only
//   prefetches, kFetchAhead timers ahead, the line the call-back most likely writes (Timer::touch):
//   a hint, harmless on a node that died meanwhile.
// - A timer runs at most once a tick; the remainder carries over, capped at one interval. A call-back
//   may grow the lists (only schedule() does) or step the clock (update(), clear()): each raises
//   moves_ first, and the tick re-reads the data pointers and forgets its last fire when that moved
//   during a call.
// - Besides now_, a fire reads only a timer's bytes from interval to runs (its delay only while runs
//   is 0) and is a pure function of them. A timer whose bytes there equal, bit for bit, those of the
//   last fire the pass worked out in full (one that had run before and lives on), with now_ unmoved,
//   takes that fire's results instead; that fire's due time already lowered the pass's minimum.
// - Timer serials and hook serials rise along their lists, and compaction keeps the order: a node's
//   timers lie at or past the first serial not below its firstTimer_, its hook at its hook_.

#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr size_t kSweepAt = 64;
// From this many timers on, their nodes outgrow the shared cache (at 10,000 the fetches cost more
// than they save): a firing timer fetches the line the call-back of the timer kFetchAhead places on
// will write, as the action pass does for its targets.
constexpr size_t kFetchFrom = 32768;
constexpr size_t kFetchAhead = 64;  // 16 left too little time for a line from memory

// std::max(value, 0.0), NaN and -0 alike, in one instruction where the compiler would take five.
double atLeastZero(double value) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_max_sd(_mm_setzero_pd(), _mm_set_sd(value)));  // 0 > value ? 0 : value
#else
    return std::max(value, 0.0);
#endif
}

}  // namespace

void Scheduler::scheduleUpdate(Node* node) {
    if (!node || node->updateScheduled_) return;
    node->updateScheduled_ = true;
    node->hook_ = nextSerial_;
    hooks_.push_back({node, nextSerial_++, false});
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (!node || !node->updateScheduled_) return;
    node->updateScheduled_ = false;
    const auto hook = std::lower_bound(hooks_.begin(), hooks_.end(), node->hook_,
                                       [](const Hook& h, uint64_t serial) { return h.serial < serial; });
    if (hook != hooks_.end() && hook->serial == node->hook_ && !hook->dead) {
        hook->dead = true;
        hasDead_ = true;
        ++dead_;
    }
    compactSoon();
}

size_t Scheduler::firstTimerOf(const Node* node) const {
    return static_cast<size_t>(std::lower_bound(serials_.begin(), serials_.end(), node->firstTimer_) -
                               serials_.begin());
}

Scheduler::Timer* Scheduler::findTimer(const Node* node, SEL_SCHEDULE callback) {
    if (!node || node->timerCount_ == 0) return nullptr;
    unsigned left = node->timerCount_;
    for (size_t i = firstTimerOf(node); i < timers_.size() && left > 0; ++i) {
        Timer& timer = timers_[i];
        if (timer.dead || timer.node != node) continue;
        if (timer.callback == callback) return &timer;
        --left;
    }
    return nullptr;
}

void Scheduler::arm(size_t index) {
    const Timer& timer = timers_[index];
    dueAt_[index] = timer.dead || timer.held ? kNever : timer.start + dueAfter(index);
    noteDue(dueAt_[index]);
}

double Scheduler::turnTime(size_t index) const {
    // Timers the tick has yet to reach would not have counted its time.
    return inTimers_ && index > cursor_ && index < bound_ ? now_ - tickDt_ : now_;
}

void Scheduler::schedule(Node* node, SEL_SCHEDULE callback, double interval, unsigned repeat, double delay) {
    if (!node || !callback) return;
    if (Timer* existing = findTimer(node, callback)) {
        existing->interval = interval;
        arm(static_cast<size_t>(existing - timers_.data()));
        return;
    }
    if (node->timerCount_++ == 0) node->firstTimer_ = nextSerial_;
    const bool held = node->paused_;
    const double base = held ? 0.0 : now_;
    ++moves_;
    const uint32_t touch = node->heapLines_ > 1 ? (node->heapLines_ - 1u) * 64u : 0u;
    timers_.push_back({node, callback, interval, base, base, repeat, 0, held, false, touch});
    dueAt_.push_back(kNever);
    delays_.push_back(delay);
    serials_.push_back(nextSerial_++);
    arm(timers_.size() - 1);
}

void Scheduler::holdTimers(Node* node, bool hold) {
    unsigned left = node ? node->timerCount_ : 0;
    const size_t count = timers_.size();
    for (size_t i = left > 0 ? firstTimerOf(node) : count; i < count && left > 0; ++i) {
        Timer& timer = timers_[i];
        if (timer.node != node || timer.dead) continue;
        --left;
        if (timer.held == hold) continue;
        // Counting and held amounts turn into each other the same way.
        const double at = turnTime(i);
        timer.start = at - timer.start;
        timer.lastRun = at - timer.lastRun;
        timer.held = hold;
        arm(i);
    }
}

void Scheduler::killTimer(Timer& timer) {
    timer.dead = true;
    --timer.node->timerCount_;
    hasDead_ = true;
    ++dead_;
    dueAt_[static_cast<size_t>(&timer - timers_.data())] = kNever;
}

void Scheduler::unschedule(Node* node, SEL_SCHEDULE callback) {
    if (Timer* timer = findTimer(node, callback)) {
        killTimer(*timer);
        compactSoon();
    }
}

bool Scheduler::isScheduled(const Node* node, SEL_SCHEDULE callback) const {
    return const_cast<Scheduler*>(this)->findTimer(node, callback) != nullptr;
}

void Scheduler::unscheduleAll(Node* node) {
    if (!node) return;
    unscheduleUpdate(node);
    for (size_t i = node->timerCount_ > 0 ? firstTimerOf(node) : timers_.size();
         i < timers_.size() && node->timerCount_ > 0; ++i) {
        if (!timers_[i].dead && timers_[i].node == node) killTimer(timers_[i]);
    }
    compactSoon();
}

void Scheduler::clear() {
    for (Hook& hook : hooks_) {
        if (!hook.dead) hook.node->updateScheduled_ = false;
    }
    for (Timer& timer : timers_) {
        if (!timer.dead) --timer.node->timerCount_;
    }
    hooks_.clear();
    timers_.clear();
    dueAt_.clear();
    delays_.clear();
    serials_.clear();
    now_ = 0.0;
    ++moves_;
    nextDue_ = kNever;
    hasDead_ = false;
    dead_ = 0;
}

unsigned Scheduler::timerCount() const {
    return static_cast<unsigned>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::compactSoon() {
    // Dead records are skipped unread; sweeping on every removal made a scene's exit quadratic.
    if (!ticking_ && dead_ > kSweepAt && dead_ * 2 > timers_.size() + hooks_.size()) compact();
}

void Scheduler::compact() {
    if (!hasDead_) return;
    std::erase_if(hooks_, [](const Hook& h) { return h.dead; });
    size_t kept = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead) continue;
        timers_[kept] = timers_[i];
        dueAt_[kept] = dueAt_[i];
        delays_[kept] = delays_[i];
        serials_[kept++] = serials_[i];
    }
    timers_.resize(kept);
    dueAt_.resize(kept);
    delays_.resize(kept);
    serials_.resize(kept);
    hasDead_ = false;
    dead_ = 0;
}

inline bool Scheduler::stopped(const Timer& timer) {
    static_assert(offsetof(Timer, dead) == offsetof(Timer, held) + 1);
    uint16_t flags;
    std::memcpy(&flags, &timer.held, sizeof flags);
    return flags != 0;
}

// The last fire a pass worked out in full: the bytes its timer held from interval to runs, and what
// came of them.
struct Scheduler::LastFire {
    static constexpr size_t kFrom = offsetof(Timer, interval);
    static constexpr size_t kSize = offsetof(Timer, runs) + sizeof(unsigned) - kFrom;
    static_assert(kSize == 32 && offsetof(Timer, lastRun) == offsetof(Timer, start) + sizeof(double));

#if defined(__SSE2__)
    __m128i before[2];
    __m128d after;  // start and lastRun
#else
    unsigned char before[kSize];
    double after[2];
#endif
    double again;
    float passed;

    static const unsigned char* bytes(const Timer& timer) {
        return reinterpret_cast<const unsigned char*>(&timer) + kFrom;
    }
    // A timer's start is 0, now_ (0 or a sum) or a difference, never a signalling NaN: this fits none.
    static LastFire empty() {
        LastFire none{};
        none.forget();
        return none;
    }
    bool fits(const Timer& timer) const {
#if defined(__SSE2__)
        const __m128i* from = reinterpret_cast<const __m128i*>(bytes(timer));
        const __m128i low = _mm_cmpeq_epi8(_mm_loadu_si128(from), before[0]);
        const __m128i high = _mm_cmpeq_epi8(_mm_loadu_si128(from + 1), before[1]);
        return _mm_movemask_epi8(_mm_and_si128(low, high)) == 0xffff;
#else
        return std::memcmp(bytes(timer), before, kSize) == 0;
#endif
    }
    void fill(const Timer& timer) {
#if defined(__SSE2__)
        const __m128i* from = reinterpret_cast<const __m128i*>(bytes(timer));
        before[0] = _mm_loadu_si128(from);
        before[1] = _mm_loadu_si128(from + 1);
#else
        std::memcpy(before, bytes(timer), kSize);
#endif
    }
    // Fits no timer until filled again.
    void forget() {
        const uint64_t signalling = 0x7ff0000000000001u;
        std::memcpy(reinterpret_cast<unsigned char*>(&before) + offsetof(Timer, start) - kFrom, &signalling,
                    sizeof signalling);
    }
    void take(Timer& timer) const {
#if defined(__SSE2__)
        _mm_storeu_pd(&timer.start, after);
#else
        timer.start = after[0];
        timer.lastRun = after[1];
#endif
        ++timer.runs;
    }
};

std::optional<float> Scheduler::workOut(size_t index, double& next, LastFire& last) {
    Timer& timer = timers_[index];
    if (stopped(timer)) return std::nullopt;  // due never, unless the clock itself ran off
    const double now = now_;
    const double interval = timer.interval;
    const double elapsed = now - timer.start;
    const bool first = timer.runs == 0;
    const double due = first ? dueAfter(index) : interval;
    if (elapsed + kTimeTolerance < due) {
        next = std::min(next, dueAt_[index]);
        return std::nullopt;
    }
    // Read before the fire changes them; forgotten below unless this fire can stand for the next ones.
    last.fill(timer);
    // At most once a frame; the remainder carries, but never more than one interval's worth.
    const double cap = atLeastZero(interval);
    const double start = now - std::min(elapsed - due, cap);
    timer.start = start;
    const float passed = static_cast<float>(now - timer.lastRun);
    timer.lastRun = now;
    const unsigned runs = ++timer.runs;
    const double again = start + interval;
    dueAt_[index] = again;
    if (!(again >= next)) next = std::isnan(again) ? -kNever : again;
    if (timer.repeat != kRepeatForever && runs > timer.repeat) {
        killTimer(timer);
        last.forget();
    } else if (first) {
        last.forget();
    } else {
#if defined(__SSE2__)
        last.after = _mm_set_pd(now, start);
#else
        last.after[0] = start;
        last.after[1] = now;
#endif
        last.again = again;
        last.passed = passed;
    }
    return passed;
}

template <bool Fetch>
double Scheduler::runTimers(size_t bound, double reached) {
    double next = kNever;
    LastFire last = LastFire::empty();
    uint64_t moves = moves_;
    // Timer i and its due time.
    Timer* here = timers_.data();
    double* dueAt = dueAt_.data();
    for (size_t i = 0; i < bound; ++i, ++here, ++dueAt) {
        const double at = *dueAt;
        if (at > reached) {
            next = at < next ? at : next;
            continue;
        }
        cursor_ = i;
        if constexpr (Fetch) {
            if (i + kFetchAhead < bound) {
                // A dead timer's node may be gone: a prefetch never faults.
                const Timer& ahead = here[kFetchAhead];
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.node) + ahead.touch, 1);
            }
        }
        Timer& timer = *here;
        float passed;
        if (!stopped(timer) && last.fits(timer)) [[likely]] {
            last.take(timer);
            *dueAt = last.again;
            passed = last.passed;
        } else if (const std::optional<float> worked = workOut(i, next, last)) {
            passed = *worked;
        } else {
            continue;
        }
        Node* node = timer.node;
        const SEL_SCHEDULE callback = timer.callback;
        // `timer` may dangle from here: the call-back can grow the list.
        {
            const Ref::KeepAlive alive(node);  // it may remove itself with clean-up from its call-back
            (node->*callback)(passed);
        }
        // A branch, not a reload after every call: the next timer's loads need not wait on the
        // call-back's stores.
        if (moves_ != moves) [[unlikely]] {
            moves = moves_;
            last = LastFire::empty();
            here = timers_.data() + i;
            dueAt = dueAt_.data() + i;
        }
    }
    return next;
}

void Scheduler::update(double dt) {
    static_assert(sizeof(void*) != 8 || sizeof(Timer) == 64, "read for every due timer");
    const Ref::KeepAlive::Nest nest;  // should a call-back step a frame of its own
    ticking_ = true;
    // Entries added during this tick sit past these bounds and wait for the next one.
    const size_t hookCount = hooks_.size();
    for (size_t i = 0; i < hookCount; ++i) {
        const Hook hook = hooks_[i];
        if (hook.dead || hook.node->paused_) continue;
        Node* node = hook.node;
        node->retain();  // it may remove itself with clean-up from its own hook
        node->update(static_cast<float>(dt));
        node->release();
    }
    // Timers scheduled by a hook above count this tick; those scheduled below, from the next.
    now_ += dt;
    ++moves_;
    tickDt_ = dt;
    bound_ = timers_.size();
    inTimers_ = true;
    const double reached = now_ + kTimeTolerance;
    const size_t bound = nextDue_ > reached ? 0 : bound_;  // nothing due: no need to look
    if (bound == 0) {
        cursor_ = 0;
        inTimers_ = false;
        ticking_ = false;
        compact();
        return;
    }
    // The earliest due time of the timers passed over, kept apart from nextDue_, which the
    // call-backs' own scheduling lowers.
    nextDue_ = kNever;
    const double next =
        bound >= kFetchFrom ? runTimers<true>(bound, reached) : runTimers<false>(bound, reached);
    noteDue(next);
    cursor_ = bound;
    inTimers_ = false;
    ticking_ = false;
    compact();
}

}  // namespace engine
