import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumOrSkip, openPage } from './headless_page.mjs';
import { enterOwnHome } from './own_home.mjs';
const site = path.resolve(process.argv[2]);
const browser = chromiumOrSkip();
const work = mkdtempSync(path.join(tmpdir(), 'dbg-'));
enterOwnHome(work);
const limits = path.join(work, 'limites.in');
const rows = Array.from({ length: 400 }, (_, p) => `${Array.from({ length: 48 }, (_, c) => (((p * 7 + c * 13) % 97) / 97).toFixed(4)).join(' ')} ${p % 3}`);
writeFileSync(limits, `12 4 400\n${rows.join('\n')}\n0\n`);
const page = await openPage(browser, path.join(work, 'p'), pathToFileURL(path.join(site, 'index.html')).href);
await page.waitFor('document.body.dataset.listo', 60000);
await new Promise((r) => setTimeout(r, 1500));
await page.chooseFiles('#fichero-patrones', [limits]);
await page.waitFor(`document.getElementById('patrones-estado').textContent === 'limites.in: 400 patrones.'`, 60000);
await page.evaluate(`(() => { window.__errs = []; window.addEventListener('error', (e) => window.__errs.push(e.message)); const form = document.getElementById('campos');
  for (const [n, v] of Object.entries({ neuronsX: '20', neuronsY: '20', totalIterations: '1000', refreshEvery: '1000' })) form.querySelector('[name="' + n + '"]').value = v;
  document.getElementById('entrenar').click(); return true; })()`);
for (let k = 0; k < 12; ++k) {
  await new Promise((r) => setTimeout(r, 300));
  console.log(await page.evaluate(`document.getElementById('contadores').textContent + ' | ' + JSON.stringify({ rows: window.__page.runWorkers.rowsUpTo, gen: window.__page.runWorkers.generation, started: window.__page.runWorkers.startedAt, received: window.__page.session.status().received, active: window.__page.runWorkers.active }) + JSON.stringify(window.__errs)`));
}
await page.close();
