// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/worker_training.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/saved_map_quality.h"
#include "engine/train_iteration.h"

#include <array>
#include <cstring>
#include <emscripten/emscripten.h>
#include <limits>
#include <type_traits>

namespace nalvor {

using emscripten::val;

namespace {

// The records of the simulator copied as they lie in memory: both ends run the same module.
static_assert(std::is_trivially_copyable_v<PatternSet>);
static_assert(std::is_trivially_copyable_v<WeightMap>);
static_assert(std::is_trivially_copyable_v<RandomGenerator>);

// Every number of the state: what the engine reads of it today and whatever it may read later.
constexpr std::array kIntFields { &SimulatorState::mapX, &SimulatorState::mapY,
    &SimulatorState::inputCols, &SimulatorState::inputRows, &SimulatorState::patternCount,
    &SimulatorState::totalIterations, &SimulatorState::refreshEvery,
    &SimulatorState::distanceMeasure, &SimulatorState::lastPatternType,
    &SimulatorState::currentPattern, &SimulatorState::recallAtLast, &SimulatorState::runState,
    &SimulatorState::displayMode, &SimulatorState::recomputeOnPaint, &SimulatorState::printing,
    &SimulatorState::beepEnabled, &SimulatorState::patternsLoaded, &SimulatorState::weightsLoaded,
    &SimulatorState::snapshotNumber, &SimulatorState::lastError };
constexpr std::array kDoubleFields { &SimulatorState::epsilon0, &SimulatorState::delta0,
    &SimulatorState::epsilonIterations, &SimulatorState::deltaIterations,
    &SimulatorState::randomLow, &SimulatorState::randomHigh, &SimulatorState::noiseAmplitude,
    &SimulatorState::iteration, &SimulatorState::scheduleOrigin, &SimulatorState::epsilon,
    &SimulatorState::delta, &SimulatorState::deltaSquared, &SimulatorState::maxWeightChange,
    &SimulatorState::discrimination };
// A member pointer table holds one type, so the state's numbers are split by type. Writer and
// reader both walk these tables, so a field's place here is its place in the bytes, and a field
// added to a table travels both ways.
constexpr std::array kFloatFields { &SimulatorState::missingAbove,
    &SimulatorState::positiveSaturation, &SimulatorState::negativeSaturation };
// What an iteration writes besides the weights.
constexpr std::array kIterationFields { &SimulatorState::epsilon, &SimulatorState::delta,
    &SimulatorState::deltaSquared, &SimulatorState::maxWeightChange };

// Copies the value's bytes as they are, with no length or tag, so a reader has to take the same
// types in the same order.
template <typename T> void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads the next value; false once the bytes run out.
class Reader
{
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    template <typename T> bool Take(T& value) { return TakeBytes(&value, sizeof(T)); }
    // When fewer than count bytes are left, neither the target nor the position changes. A later,
    // smaller read could then still succeed, so a caller that needs the whole input has to stop at
    // the first false.
    bool TakeBytes(void* to, std::size_t count)
    {
        // m_at never passes the size, so this unsigned subtraction cannot wrap round.
        if (m_bytes.size() - m_at < count) {
            return false;
        }
        // A copy works at any alignment: in an iteration record the first double comes right after
        // a 4-byte int.
        std::memcpy(to, m_bytes.data() + m_at, count);
        m_at += count;
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    // Only a view: the bytes must outlive the reader.
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// Each line of the active map, its mapY weights one after the other in memory, in the order
// col, row, x.
template <typename Visit> void EachActiveLine(const MapExtent& extent, Visit visit)
{
    // Records are written and read through this one walk, so the order of their lines cannot
    // differ between the two.
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            for (int x = 0; x < extent.mapX; ++x) {
                visit(col, row, x);
            }
        }
    }
}

std::size_t ActiveWeightCount(const MapExtent& extent)
{
    return static_cast<std::size_t>(extent.inputCols) * extent.inputRows * extent.mapX
        * extent.mapY;
}

// The view of bytes that the caller copies before the next call.
val ViewOf(const std::string& bytes)
{
    // The view points into the module's memory and copies nothing, so it is given members that
    // outlive the call, not local strings. Growth of that memory also invalidates it.
    return val(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
}

} // namespace

// The pattern set and weight map go in whole, whatever part of them is active, so the input has
// the same length for any map size.
std::string TrainingInputBytes(const Simulator& sim)
{
    std::string out;
    for (const auto field : kIntFields) {
        Put(out, sim.state.*field);
    }
    for (const auto field : kDoubleFields) {
        Put(out, sim.state.*field);
    }
    for (const auto field : kFloatFields) {
        Put(out, sim.state.*field);
    }
    Put(out, sim.state.typeEnabled);
    Put(out, sim.patternSet);
    Put(out, sim.weightMap);
    Put(out, sim.random);
    return out;
}

// Reads in the order TrainingInputBytes writes. After the first failed read the rest is skipped,
// but sim keeps what was already read, so on false it may be half filled. Bytes left over at the
// end are refused too.
bool ReadTrainingInput(std::string_view bytes, Simulator& sim)
{
    Reader read(bytes);
    bool complete = true;
    for (const auto field : kIntFields) {
        complete = complete && read.Take(sim.state.*field);
    }
    for (const auto field : kDoubleFields) {
        complete = complete && read.Take(sim.state.*field);
    }
    for (const auto field : kFloatFields) {
        complete = complete && read.Take(sim.state.*field);
    }
    return complete && read.Take(sim.state.typeEnabled) && read.Take(sim.patternSet)
        && read.Take(sim.weightMap) && read.Take(sim.random) && read.AtEnd();
}

// Must add up exactly what AppendIterationRecord writes, since joined records are cut apart by
// this size alone. With 2 x 1 inputs and a 10 x 10 map that is 4 + 4 * 8 + 200 * 4 = 836 bytes
// plus the random generator.
std::size_t IterationRecordBytes(const Simulator& sim)
{
    return sizeof(int) + kIterationFields.size() * sizeof(double) + sizeof(RandomGenerator)
        + ActiveWeightCount(ActiveExtent(sim.state)) * sizeof(float);
}

void AppendIterationRecord(const Simulator& sim, std::string& records)
{
    // The counter has not moved on yet when the record is written, so the iteration trained at
    // counter 0 is recorded as 1.
    Put(records, static_cast<int>(sim.state.iteration) + 1);
    for (const auto field : kIterationFields) {
        Put(records, sim.state.*field);
    }
    // With the generator's state in the record, the simulator that applies it goes on drawing
    // where the worker left off.
    Put(records, sim.random);
    const MapExtent extent = ActiveExtent(sim.state);
    EachActiveLine(extent, [&](int col, int row, int x) {
        records.append(reinterpret_cast<const char*>(sim.weightMap.weights[col][row][x].data()),
            extent.mapY * sizeof(float));
    });
}

// Gives 0, which no record of a run counted from 1 carries, when the bytes are too short for a
// number.
int IterationOfRecord(std::string_view record)
{
    int iteration = 0;
    Reader(record).Take(iteration);
    return iteration;
}

// The extent comes from sim, not from the record, so both must have the same active size. The
// reads are not checked: a short record would leave the remaining weights as they were.
void ApplyIterationRecord(std::string_view record, Simulator& sim)
{
    Reader read(record);
    int iteration = 0;
    // Read only to step over it; state.iteration is left for the caller to move on.
    read.Take(iteration);
    for (const auto field : kIterationFields) {
        read.Take(sim.state.*field);
    }
    read.Take(sim.random);
    const MapExtent extent = ActiveExtent(sim.state);
    EachActiveLine(extent, [&](int col, int row, int x) {
        read.TakeBytes(sim.weightMap.weights[col][row][x].data(), extent.mapY * sizeof(float));
    });
}

// Constructor and destructor are defined here because unique_ptr needs the complete Simulator to
// delete it, and the header only declares that type.
WorkerTrainer::WorkerTrainer() = default;

WorkerTrainer::~WorkerTrainer() = default;

bool WorkerTrainer::Start(const std::string& input)
{
    // Read into a new simulator, so refused input leaves the previous run and its records
    // untouched.
    auto sim = std::make_unique<Simulator>();
    if (!ReadTrainingInput(input, *sim)) {
        return false;
    }
    m_sim = std::move(sim);
    m_records.clear();
    return true;
}

int WorkerTrainer::Train(int count, double budgetMs)
{
    if (!m_sim) {
        return 0;
    }
    SimulatorState& state = m_sim->state;
    const double end = emscripten_get_now() + budgetMs;
    int trained = 0;
    // As the run cycle trains an iteration: TrainIteration, then the counter moved on.
    m_records.reserve(m_records.size() + IterationRecordBytes(*m_sim) * 16);
    // The last duration stands as the guess for the next, and starts at 0 so that the first
    // iteration is not held back. With a budget of 50 ms and 20 ms an iteration, two are trained:
    // after 40 ms a third would end at 60.
    for (double now = emscripten_get_now(), last = 0.0; trained < count
         && static_cast<int>(state.iteration) < state.totalIterations && now + last <= end;
         ++trained) {
        TrainIteration(*m_sim);
        AppendIterationRecord(*m_sim, m_records);
        state.iteration += 1.0;
        const double after = emscripten_get_now();
        last = after - now;
        now = after;
    }
    return trained;
}

val WorkerTrainer::TakeRecords()
{
    // Moved into a member so that the view stays valid while Train fills m_records anew; the next
    // call replaces these bytes.
    m_taken = std::exchange(m_records, {});
    return ViewOf(m_taken);
}

int WorkerTrainer::RecordBytes() const
{
    // 0 before a successful Start, which Measure and ReceivedIterations::Add both take as nothing
    // to cut.
    return m_sim ? static_cast<int>(IterationRecordBytes(*m_sim)) : 0;
}

WorkerCurve::WorkerCurve() = default;

WorkerCurve::~WorkerCurve() = default;

bool WorkerCurve::Start(const std::string& input)
{
    auto sim = std::make_unique<Simulator>();
    if (!ReadTrainingInput(input, *sim)) {
        return false;
    }
    m_sim = std::move(sim);
    return true;
}

val WorkerCurve::Measure(const std::string& records, int recordBytes)
{
    m_rows.clear();
    if (m_sim && recordBytes > 0) {
        // An incomplete record at the end is passed over: 2000 bytes at 900 a record give two
        // rows. A size of 0 would never advance, hence the check before.
        for (std::size_t at = 0; at + recordBytes <= records.size(); at += recordBytes) {
            const std::string_view record(records.data() + at, recordBytes);
            // Each record holds all the active weights, so the map measured does not depend on
            // earlier records; the patterns stay those of Start.
            ApplyIterationRecord(record, *m_sim);
            // As CurveRecorder measures: a map that no weight file can hold has no errors.
            const MapQuality quality = SavedMapQuality(*m_sim).value_or(
                MapQuality { std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::quiet_NaN() });
            // The iteration goes out as a double too, so a row is three doubles, 24 bytes, the
            // size SupplyCurve steps by.
            Put(m_rows, static_cast<double>(IterationOfRecord(record)));
            Put(m_rows, quality.quantizationError);
            Put(m_rows, quality.topographicError);
        }
    }
    return ViewOf(m_rows);
}

void ReceivedIterations::Add(const std::string& records, int recordBytes)
{
    if (recordBytes <= 0) {
        return;
    }
    for (std::size_t at = 0; at + recordBytes <= records.size(); at += recordBytes) {
        // Each record is copied into a string of its own, so the caller's buffer is free
        // afterwards.
        m_records.emplace_back(records.substr(at, recordBytes));
    }
}

void ReceivedIterations::Train(Simulator& sim)
{
    // With nothing received sim stays unchanged, so the caller should check Empty first, as
    // TrainFor does before each step of a run trained elsewhere.
    if (m_records.empty()) {
        return;
    }
    ApplyIterationRecord(m_records.front(), sim);
    m_records.pop_front();
}

} // namespace nalvor
