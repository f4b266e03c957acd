// A page opened in headless Chromium, driven over the DevTools protocol on a pipe, and the
// text of one of its elements once the page has written it.
import { spawn } from 'node:child_process';

export async function pageElementText(browser, profile, url, elementId, timeoutMs) {
    const chrome = spawn(browser, ['--headless', '--no-sandbox', '--disable-gpu',
        '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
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
    try {
        const { targetId } = await send('Target.createTarget', { url });
        const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
        const expression = `(document.getElementById(${JSON.stringify(elementId)}) || {}).textContent || ''`;
        for (const start = Date.now(); Date.now() - start < timeoutMs;) {
            const { result } = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
            if (result.value) {
                return result.value;
            }
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return null;
    } finally {
        await Promise.race([send('Browser.close').catch(() => {}),
            new Promise((resolve) => setTimeout(resolve, 2000))]);
        chrome.kill();
    }
}
