#include "files/curve_file.h"

#include "core/number_text.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/replace_file.h"

namespace nalvor {

namespace {

constexpr std::string_view kHeader =
    "iteration,epsilon,delta,maxWeightChange,quantizationError,topographicError\n";
// Room for one row of five doubles and their separators.
constexpr std::size_t kBytesPerRow = 128;

} // namespace

std::string CurveText(const std::vector<CurveRow>& rows)
{
    std::string out(kHeader);
    out.reserve(kHeader.size() + rows.size() * kBytesPerRow);
    for (const CurveRow& row : rows) {
        AppendInteger(out, row.iteration);
        for (const double value : { row.epsilon, row.delta, row.maxWeightChange,
                 row.quantizationError, row.topographicError }) {
            out += ',';
            out += ShortestText(value);
        }
        out += '\n';
    }
    return out;
}

bool WriteCurve(const std::string& path, const std::vector<CurveRow>& rows)
{
    DiskFileSink sink;
    return ReplaceFile(PathFromUtf8(path), CurveText(rows), sink);
}

} // namespace nalvor
