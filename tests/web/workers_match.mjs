// SPDX-License-Identifier: GPL-3.0-or-later
// The page's run trained by its workers' classes (a trainer that sends each iteration's record,
// a curve that measures each record's errors) and applied by a session, against the same run
// trained by a session on its own: the same weight file, the same learning curve drawn, the
// same history, with some of the curve's rows never supplied (measured by the session after
// all), with the parameters changed mid-run, after which the trainer starts again from the
// session's state and the rows measured ahead with the old values are dropped, and with the
// workers lost mid-run, after which the session trains the rest itself.
// node tests/web/workers_match.mjs SITE-FOLDER
import { createRequire } from 'node:module';
import path from 'node:path';
import { Checks } from './checks.mjs';

const require = createRequire(import.meta.url);
const createNalvor = require(path.resolve(process.argv[2] ?? 'build-web/web', 'nalvor.js'));
const nalvor = await createNalvor({ noInitialRun: true });
const checks = new Checks();

const rows = Array.from({ length: 60 }, (_, p) => `${Array.from({ length: 3 },
    (_, c) => (((p * 11 + c * 5) % 89) / 89).toFixed(4)).join(' ')} ${p % 3}`);
const patterns = `3 1 60\n${rows.join('\n')}\n0\n`;
const fields = Object.fromEntries(nalvor.Session.randomWeightsFields().map((field) => [field.name, field.value]));
Object.assign(fields, { neuronsX: '6', neuronsY: '5', totalIterations: '150', refreshEvery: '7', seed: '4' });
const kChangeAt = 50;

// What a plot surface is asked to draw, in order.
function recordingPlot() {
    const calls = [];
    const record = (name) => (...args) => calls.push(JSON.stringify([name, ...args]));
    return { calls, lineHeight: () => 10, textWidth: (text) => text.length * 6, drawLine: record('line'),
        drawOutline: record('outline'), drawPolylines: record('polylines'), drawText: record('text'),
        drawTurnedText: record('turned'), fill: record('fill'), setPen: record('pen'), push: record('push') };
}

function changedValues(session) {
    const values = Object.fromEntries(session.parameterFields().map((field) => [field.name, field.value]));
    return { ...values, radius: '2', learningRate: '0.2' };
}

function outcome(session) {
    const plot = recordingPlot();
    session.drawCurve(400, 240, plot);
    const frames = session.historyFrames();
    return { weights: session.weightFileText(), curve: plot.calls.join('\n'), frames: JSON.stringify(frames),
        frameWeights: frames.map((_, index) => session.historyWeightFileText(index)).join('\n') };
}

const kGiveUpAt = 60;
for (const { name, change, giveUp } of [{ name: 'sin cambios', change: false, giveUp: false },
    { name: 'con un cambio de parámetros', change: true, giveUp: false },
    { name: 'con los trabajadores perdidos a mitad', change: false, giveUp: true }]) {
    const alone = new nalvor.Session();
    alone.loadPatterns('p.in', patterns, '');
    alone.startTraining(fields);
    if (change) {
        alone.trainFor(1e9, kChangeAt);
        alone.changeParameters(changedValues(alone));
    }
    while (alone.trainFor(1e9, 40)) {
        // trained on the session's own thread
    }

    const applied = new nalvor.Session();
    applied.loadPatterns('p.in', patterns, '');
    applied.trainElsewhere();
    applied.startTraining(fields);
    const trainer = new nalvor.WorkerTrainer();
    const curve = new nalvor.WorkerCurve();
    const begin = () => {
        const input = applied.trainingInput().slice();
        trainer.start(input);
        curve.start(input);
    };
    begin();
    let changed = !change;
    for (let batch = 0; applied.status().training && batch < 1000; ++batch) {
        if (trainer.train(9, 1e9) > 0) {
            const records = trainer.takeRecords().slice();
            const measured = curve.measure(records, trainer.recordBytes()).slice();
            applied.addIterations(records);
            // Every other batch's rows never come.
            if (batch % 2 === 0) {
                applied.supplyCurve(measured);
            }
        }
        const done = applied.status().iteration;
        applied.trainFor(1e9, changed ? 5 : Math.min(5, kChangeAt - done));
        // The workers lost there: the page trains the rest itself.
        if (giveUp && applied.status().iteration >= kGiveUpAt) {
            applied.trainHere();
            while (applied.trainFor(1e9, 40)) {
                // trained on the page's own thread from where the workers left it
            }
        }
        if (!changed && applied.status().iteration === kChangeAt) {
            changed = true;
            applied.changeParameters(changedValues(applied));
            begin();
        }
    }
    const expected = outcome(alone);
    const actual = outcome(applied);
    checks.check(`${name}: los pesos aplicados del trabajador son los del entrenamiento en la página`,
        actual.weights !== '' && actual.weights === expected.weights, '');
    checks.check(`${name}: la curva es la misma`, expected.curve.length > 0 && actual.curve === expected.curve, '');
    checks.check(`${name}: la historia es la misma`, expected.frames !== '[]' && actual.frames === expected.frames
        && actual.frameWeights === expected.frameWeights, `${JSON.parse(actual.frames).length} cuadros`);
}
if (checks.failures > 0) {
    console.error(`${checks.failures} diferencias entre los trabajadores y la página`);
    process.exit(1);
}
