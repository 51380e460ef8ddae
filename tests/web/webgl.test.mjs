// A browser without WebGL2 gets the page's clear message instead of the game, and no uncaught error:
// whether the page's own check finds no WebGL2 at all, or the game's canvas is refused its context later.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, startSite } from './support.mjs';

let site;
before(async () => {
  site = await startSite({ 'remote-config.json': '{}' });
});
after(async () => site && (await site.close()));

// Runs in the page before its own script: getContext('webgl2') answers null for every canvas, or only for
// the game's (the page's check draws on a canvas of its own).
function refuseWebGl2(onlyTheGame) {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    if (kind === 'webgl2' && (!onlyTheGame || this.id === 'canvas'))
      return null;
    return getContext.call(this, kind, ...rest);
  };
}

test('without WebGL2 the page says so and nothing fails', async () => {
  const cases = [
    { refused: 'every canvas', onlyTheGame: false, says: /needs WebGL2/ },
    { refused: "the game's canvas", onlyTheGame: true, says: /cannot show WebGL2/ },
  ];
  for (const { refused, onlyTheGame, says } of cases) {
    const page = await site.context.newPage();
    const con = new Console(page);
    await page.addInitScript(refuseWebGl2, onlyTheGame);
    await page.goto(site.url + '?trace');
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.textContent(), says, `the message when WebGL2 is refused on ${refused}`);
    assert.ok(await page.locator('#canvas').isHidden(), `the canvas is hidden (${refused})`);
    assert.equal(await page.locator('#loading').isVisible(), false, `the loading bar is gone (${refused})`);
    assert.ok(!con.records.some((r) => r.ev === 'scene'), `no scene opens (${refused})`);
    assert.deepEqual(con.errors, [], `no error on the console (${refused})`);
    await page.close();
  }
});
