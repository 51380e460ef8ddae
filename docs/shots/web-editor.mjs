// The level editor in a phone's browser, upright (390 x 844) and sideways (844 x 390), with a level kept
// in the browser, loaded from the Levels list, and a hint shown:
//   node docs/shots/web-editor.mjs   (after cmake --build --preset web; writes docs/web-editor*.png)
import { fileURLToPath } from 'node:url';
import { Console, PHONE, nextFrames, startSite, tapWidget } from '../../tests/web/support.mjs';

const docs = fileURLToPath(new URL('..', import.meta.url));
const level = {
  Fields: [[-3, 0], [-2, 0], [-1, 0], [0, 0], [1, 0], [2, 0], [3, 0], [0, -3], [0, -2], [0, -1], [0, 1], [0, 2],
           [-2, 1], [-2, 2]].map(([X, Y]) => ({ X, Y })),
  Players: [{ Id: 1, X: -3, Y: 0 }, { Id: 2, X: 0, Y: 2 }],
  PlayerTargets: [{ Id: 1, X: 3, Y: 0 }, { Id: 2, X: 0, Y: -3 }],
};
const site = await startSite({}, { ...PHONE, deviceScaleFactor: 1.5 });
const { page } = site;
const con = new Console(page);
try {
  await page.goto(`${site.url}?editor&trace`);
  await page.evaluate((text) => {
    localStorage.setItem('glidepot.levels', JSON.stringify(['demo']));
    localStorage.setItem('glidepot.level.demo', text);
  }, JSON.stringify(level));
  await con.waitFor((r) => r.ev === 'verdict');
  await tapWidget(page, con, 'LevelsButton');
  await page.locator('#levels button', { hasText: 'demo' }).click();
  await con.waitFor((r) => r.ev === 'verdict' && r.line.startsWith('Solvable'));
  await tapWidget(page, con, 'HintButton');
  await con.waitFor((r) => r.ev === 'hint');
  for (const [name, size] of [['web-editor.png', { width: 390, height: 844 }],
                              ['web-editor-landscape.png', { width: 844, height: 390 }]]) {
    await page.setViewportSize(size);
    for (let i = 0; i < 5; ++i)
      await nextFrames(page);
    await page.screenshot({ path: docs + name });
  }
} finally {
  await site.close();
}
