// SPDX-License-Identifier: GPL-3.0-or-later
// A page opened in headless Chromium, driven over the DevTools protocol on a pipe: expressions
// evaluated in it, and waits for one to give a value.
import { spawn } from 'node:child_process';

export async function openPage(browser, profile, url) {
    const chrome = spawn(browser, ['--headless', '--no-sandbox', '--disable-gpu',
        '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const exited = new Promise((resolve) => chrome.once('exit', resolve));
    const toBrowser = chrome.stdio[3];
    const fromBrowser = chrome.stdio[4];
    let received = Buffer.alloc(0);
    let nextId = 0;
    const waiting = new Map();
    fromBrowser.on('data', (chunk) => {
        received = Buffer.concat([received, chunk]);
        for (let end = received.indexOf(0); end >= 0; end = received.indexOf(0)) {
            const message = JSON.parse(received.subarray(0, end).toString('utf8'));
            received = received.subarray(end + 1);
            const reply = waiting.get(message.id);
            if (reply) {
                waiting.delete(message.id);
                reply(message);
            }
        }
    });
    const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
        const id = ++nextId;
        waiting.set(id, (message) => (message.error
            ? reject(new Error(`${method}: ${message.error.message}`)) : resolve(message.result)));
        toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    });
    const close = async () => {
        await Promise.race([send('Browser.close').catch(() => {}),
            new Promise((resolve) => setTimeout(resolve, 2000))]);
        chrome.kill();
        // The caller removes the profile folder next, which Chromium writes until it has gone.
        await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
    };
    try {
        const { targetId } = await send('Target.createTarget', { url });
        const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
        const evaluate = async (expression) => {
            const { result } = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
            return result.value;
        };
        // The expression's first value that is not empty, or null after timeoutMs.
        const waitFor = async (expression, timeoutMs) => {
            for (const start = Date.now(); Date.now() - start < timeoutMs;) {
                const value = await evaluate(expression);
                if (value) {
                    return value;
                }
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
            return null;
        };
        return { evaluate, waitFor, close };
    } catch (failure) {
        await close();
        throw failure;
    }
}

export async function pageElementText(browser, profile, url, elementId, timeoutMs) {
    const page = await openPage(browser, profile, url);
    try {
        return await page.waitFor(
            `(document.getElementById(${JSON.stringify(elementId)}) || {}).textContent || ''`, timeoutMs);
    } finally {
        await page.close();
    }
}
