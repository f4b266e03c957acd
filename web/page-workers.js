// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The run trained in two workers by the page's own module, made from the module's script (a
// page opened from a folder may load no other file): one trains the iterations ahead of the
// page and sends what each wrote, the other measures each one's errors for the learning curve.
// The page's thread applies them in order in its run cycle, as its own iterations, and only
// draws. Until both workers are ready, or where the browser has none, the page trains itself.
NalvorPage.addTool({
    install(page) {
        // How far the workers run ahead of what the page has applied, in iterations; a few
        // megabytes of maps at the limits, and the curve's rows never wait in the page's thread.
        const kLead = 48;

        // The worker's side: a trainer or a curve, as its messages ask.
        function workerMain() {
            let module = null;
            let trainer = null;
            let curve = null;
            let gif = null;
            let generation = -1;
            let allowed = 0;
            let trained = 0;
            let recordBytes = 0;
            let stepping = false;
            // The next batch at once, between the messages that came meanwhile: a timer would
            // leave the worker idle for milliseconds after each.
            const turns = new MessageChannel();
            const nextTurn = () => {
                stepping = true;
                turns.port2.postMessage(0);
            };
            function step() {
                stepping = false;
                if (generation < 0 || trained >= allowed) {
                    return;
                }
                const count = trainer.train(allowed - trained, 8);
                if (count === 0) {
                    return;
                }
                trained += count;
                const records = trainer.takeRecords().slice();
                postMessage({ kind: 'records', generation, records, recordBytes }, [records.buffer]);
                nextTurn();
            }
            turns.port1.onmessage = step;
            const handlers = {
                train(data) {
                    trainer = trainer || new module.WorkerTrainer();
                    generation = trainer.start(data.input) ? data.generation : -1;
                    recordBytes = trainer.recordBytes();
                    trained = 0;
                    allowed = data.allowed;
                },
                allow(data) {
                    if (data.generation === generation) {
                        allowed = data.allowed;
                    }
                },
                stop() {
                    generation = -1;
                },
                curve(data) {
                    curve = curve || new module.WorkerCurve();
                    generation = curve.start(data.input) ? data.generation : -1;
                },
                measure(data) {
                    if (data.generation !== generation) {
                        return;
                    }
                    const rows = curve.measure(data.records, data.recordBytes).slice();
                    postMessage({ kind: 'rows', generation, rows }, [rows.buffer]);
                },
                // One of the module's functions that take long on a large table.
                call(data) {
                    postMessage({ kind: 'result', id: data.id, value: module[data.name](...data.args) });
                },
                // An animation encoded frame by frame as the page draws them.
                gifBegin(data) {
                    gif?.delete();
                    gif = new module.GifEncoder(data.width, data.height);
                    postMessage({ kind: 'result', id: data.id, value: true });
                },
                gifFrame(data) {
                    postMessage({ kind: 'result', id: data.id, value: gif.addRgba(data.rgba, data.delay) });
                },
                gifEnd(data) {
                    const bytes = gif.bytes().slice();
                    gif.delete();
                    gif = null;
                    postMessage({ kind: 'result', id: data.id, value: bytes }, [bytes.buffer]);
                },
            };
            const started = createNalvor().then((loaded) => {
                module = loaded;
                postMessage({ kind: 'ready' });
            });
            self.onmessage = async ({ data }) => {
                await started;
                handlers[data.kind](data);
                if (trainer && !stepping) {
                    nextTurn();
                }
            };
        }

        const run = {
            // Whether runs are trained in the workers; set between runs only.
            active: false,
            generation: 0,
            // The run's iterations applied and those whose curve rows have come, counted from
            // the start or the last change of parameters.
            rowsUpTo: 0,
            onProgress: () => {},
        };
        page.runWorkers = run;
        // Where there are none, the page's own thread trains.
        run.prepare = () => {};
        run.begin = () => {};
        run.restart = () => {};
        run.stop = () => {};
        run.stepsAllowed = () => 0x7fffffff;
        run.applied = () => {};
        run.call = (name, ...args) => Promise.resolve(page.nalvor[name](...args));
        function ownEncoder(width, height) {
            const gif = new page.nalvor.GifEncoder(width, height);
            return {
                add: (rgba, delay) => Promise.resolve(gif.addRgba(rgba, delay)),
                finish: () => {
                    const bytes = gif.bytes().slice();
                    gif.delete();
                    return Promise.resolve(bytes);
                },
            };
        }
        run.encoder = ownEncoder;
        let workers = null;
        try {
            const source = `var _scriptDir; var createNalvor = ${createNalvor.toString()};\n` +
                `(${workerMain.toString()})();`;
            const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
            workers = { trainer: new Worker(url), curve: new Worker(url) };
        } catch {
            // No workers here: every run trains on the page's thread.
            return;
        }
        let ready = 0;
        const live = (data) => data.generation === run.generation;
        workers.trainer.onmessage = ({ data }) => {
            if (data.kind === 'ready') {
                ready += 1;
            } else if (live(data)) {
                page.session.addIterations(data.records);
                workers.curve.postMessage({ kind: 'measure', generation: data.generation, records: data.records,
                    recordBytes: data.recordBytes }, [data.records.buffer]);
                run.onProgress();
            }
        };
        const calls = new Map();
        let nextCall = 0;
        workers.curve.onmessage = ({ data }) => {
            if (data.kind === 'ready') {
                ready += 1;
            } else if (data.kind === 'result') {
                calls.get(data.id)(data.value);
                calls.delete(data.id);
            } else if (live(data)) {
                page.session.supplyCurve(data.rows);
                // [iteration, quantisation error, topographic error] for each row.
                const rows = new Float64Array(data.rows.buffer, data.rows.byteOffset, data.rows.byteLength / 8);
                if (rows.length > 0) {
                    run.rowsUpTo = rows[rows.length - 3];
                }
                run.onProgress();
            }
        };

        // A worker that fails is given up for good: a run that it was training goes on on the
        // page's own thread from the iteration applied, and so do the runs after it.
        const giveUp = () => {
            ready = -Infinity;
            workers.trainer.terminate();
            workers.curve.terminate();
            if (run.active) {
                run.active = false;
                run.generation += 1;
                page.session.trainHere();
                run.onProgress();
            }
        };
        for (const worker of [workers.trainer, workers.curve]) {
            worker.onerror = giveUp;
            worker.onmessageerror = giveUp;
        }

        // The module's function called in the curve's worker, which is idle between runs, so that
        // the page answers while a large table is read; on the page's thread until it is ready.
        const ask = (message, transfer = []) => {
            nextCall += 1;
            workers.curve.postMessage({ ...message, id: nextCall }, transfer);
            return new Promise((resolve) => calls.set(nextCall, resolve));
        };
        run.call = (name, ...args) => (ready < 2 ? Promise.resolve(page.nalvor[name](...args))
            : ask({ kind: 'call', name, args }));
        // An animation of width x height encoded in the same worker, frame by frame in order:
        // { add(rgba, delay), finish() }, each a promise; on the page's thread until it is ready.
        run.encoder = (width, height) => {
            if (ready < 2) {
                return ownEncoder(width, height);
            }
            const begun = ask({ kind: 'gifBegin', width, height });
            return {
                add: (rgba, delay) => begun.then(() => ask({ kind: 'gifFrame', rgba, delay }, [rgba.buffer])),
                finish: () => begun.then(() => ask({ kind: 'gifEnd' })),
            };
        };

        // The workers take the run from the session's state as it is now: its start, or the
        // iteration where its parameters changed.
        function start() {
            run.generation += 1;
            const input = page.session.trainingInput().slice();
            const iteration = page.session.status().iteration;
            run.rowsUpTo = Math.min(run.rowsUpTo, iteration);
            run.startedAt = iteration;
            workers.curve.postMessage({ kind: 'curve', generation: run.generation, input: input.slice() });
            workers.trainer.postMessage({ kind: 'train', generation: run.generation, input, allowed: kLead },
                [input.buffer]);
        }
        // Before a run is asked for, whether the workers train it: from the first run after
        // both are ready on.
        run.prepare = () => {
            if (!run.active && ready === 2) {
                page.session.trainElsewhere();
                run.active = true;
            }
        };
        // The run started: the workers take it from its first iteration.
        run.begin = () => {
            if (run.active) {
                run.rowsUpTo = 0;
                start();
            }
        };
        run.restart = () => {
            if (run.active) {
                start();
            }
        };
        run.stop = () => {
            if (run.active) {
                run.generation += 1;
                workers.trainer.postMessage({ kind: 'stop' });
            }
        };
        // The steps the page may apply now without waiting in its own thread for a curve row.
        run.stepsAllowed = () => {
            const status = page.session.status();
            return run.active && status.training ? Math.max(0, run.rowsUpTo + kLead - status.iteration)
                : 0x7fffffff;
        };
        // The trainer told how far it may go on from what the page has applied.
        run.applied = () => {
            const status = page.session.status();
            if (run.active && status.training) {
                workers.trainer.postMessage({ kind: 'allow', generation: run.generation,
                    allowed: status.iteration - run.startedAt + kLead });
            }
        };
    },
});
