// SPDX-License-Identifier: GPL-3.0-or-later
// The session as the page's scripts call it: `new Module.Session()`.
#include "web/gif_encoder.h"
#include "web/web_session.h"

#include <emscripten/bind.h>

// Registers four C++ classes with Embind, so that scripts can construct them and call their
// methods once the module has started. The strings are the names that scripts see, and the
// pointers beside them choose the C++ methods. A C++ method can be renamed by changing its pointer
// alone, but a changed string breaks the scripts that use it. Session carries the page's main
// work, WorkerTrainer and WorkerCurve serve its workers, and GifEncoder turns canvas pixels into a
// GIF. An object made with new from a script stays in the module's memory until the script calls
// its delete().
EMSCRIPTEN_BINDINGS(nalvor_page)
{
    // Entries made with class_function are static and need no session:
    // Module.Session.displayButtons() works before one exists, while draw needs an object. Script
    // names are the C++ names with a small first letter, save reportFirstPage, which leaves out
    // the Json at the end.
    emscripten::class_<nalvor::WebSession>("Session")
        .constructor<>()
        .class_function("randomWeightsFields", &nalvor::WebSession::RandomWeightsFields)
        .class_function("displayFields", &nalvor::WebSession::DisplayFields)
        .class_function("animationFields", &nalvor::WebSession::AnimationFields)
        .class_function("displayButtons", &nalvor::WebSession::DisplayButtons)
        .class_function("runSpeeds", &nalvor::WebSession::RunSpeeds)
        .function("loadPatterns", &nalvor::WebSession::LoadPatterns)
        .function("loadWeights", &nalvor::WebSession::LoadWeights)
        .function("loadLabels", &nalvor::WebSession::LoadLabels)
        .function("neuronStoryAt", &nalvor::WebSession::NeuronStoryAt)
        .function("neuronSpotCentre", &nalvor::WebSession::NeuronSpotCentre)
        .function("descriptionText", &nalvor::WebSession::DescriptionText)
        .function("winnersJson", &nalvor::WebSession::WinnersJson)
        .function("reportFirstPage", &nalvor::WebSession::ReportFirstPageJson)
        .function("startPatternRecall", &nalvor::WebSession::StartPatternRecall)
        .function("nextPattern", &nalvor::WebSession::NextPattern)
        .function("continueFields", &nalvor::WebSession::ContinueFields)
        .function("parameterFields", &nalvor::WebSession::ParameterFields)
        .function("startTraining", &nalvor::WebSession::StartTraining)
        .function("continueTraining", &nalvor::WebSession::ContinueTraining)
        .function("changeParameters", &nalvor::WebSession::ChangeParameters)
        .function("trainFor", &nalvor::WebSession::TrainFor)
        .function("abort", &nalvor::WebSession::Abort)
        .function("trainElsewhere", &nalvor::WebSession::TrainElsewhere)
        .function("trainHere", &nalvor::WebSession::TrainHere)
        .function("trainingInput", &nalvor::WebSession::TrainingInput)
        .function("iterationRecordBytes", &nalvor::WebSession::IterationRecordBytes)
        .function("addIterations", &nalvor::WebSession::AddIterations)
        .function("supplyCurve", &nalvor::WebSession::SupplyCurve)
        .function("checkDisplay", &nalvor::WebSession::CheckDisplay)
        .function("draw", &nalvor::WebSession::Draw)
        .function("setPalette", &nalvor::WebSession::SetPalette)
        .function("drawCurve", &nalvor::WebSession::DrawCurve)
        .function("drawCurveAtMoment", &nalvor::WebSession::DrawCurveAtMoment)
        .function("weightFileText", &nalvor::WebSession::WeightFileText)
        .function("downloadWeightFile", &nalvor::WebSession::DownloadWeightFile)
        .function("exportText", &nalvor::WebSession::ExportText)
        .function("historyFrames", &nalvor::WebSession::HistoryFrames)
        .function("historyStride", &nalvor::WebSession::HistoryStride)
        .function("drawHistoryFrame", &nalvor::WebSession::DrawHistoryFrame)
        .function("historyNeuronStoryAt", &nalvor::WebSession::HistoryNeuronStoryAt)
        .function("historyWeightFileText", &nalvor::WebSession::HistoryWeightFileText)
        .function("beginAnimation", &nalvor::WebSession::BeginAnimation)
        .function("animationFrameDelay", &nalvor::WebSession::AnimationFrameDelay)
        .function("status", &nalvor::WebSession::Status);
    // The page's workers: one trains a run's iterations, one measures their learning curve.
    emscripten::class_<nalvor::WorkerTrainer>("WorkerTrainer")
        .constructor<>()
        .function("start", &nalvor::WorkerTrainer::Start)
        .function("train", &nalvor::WorkerTrainer::Train)
        .function("takeRecords", &nalvor::WorkerTrainer::TakeRecords)
        .function("recordBytes", &nalvor::WorkerTrainer::RecordBytes);
    // The two constructor arguments are the width and height for the whole animation. Embind
    // copies a byte array into addRgba's std::string unchanged, but encodes a JavaScript string as
    // UTF-8, which would alter pixel bytes from 128 up; pixels therefore have to come as a byte
    // array. The view from bytes() must be copied before the encoder is used again or deleted.
    emscripten::class_<nalvor::GifEncoder>("GifEncoder")
        .constructor<int, int>()
        .function("addRgba", &nalvor::GifEncoder::AddRgba)
        .function("bytes", &nalvor::GifEncoder::Bytes);
    // Takes no constructor arguments and no Session, so a worker can build one by itself; what it
    // works on has to reach it through the two calls bound here.
    emscripten::class_<nalvor::WorkerCurve>("WorkerCurve")
        .constructor<>()
        .function("start", &nalvor::WorkerCurve::Start)
        .function("measure", &nalvor::WorkerCurve::Measure);
}
