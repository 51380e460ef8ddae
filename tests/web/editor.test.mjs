// The level editor in the browser (index.html?editor), by touch on a phone: a level built cell by cell,
// named through the page's prompt and kept in this browser, listed and loaded back (a list closed without
// a choice leaves nothing waiting), exported as a file and imported again; Escape with unsaved changes
// asks once before the game opens; Share copies a link that plays the level, which is won by touch, and
// "Edit" on that play opens it in the editor again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { PHONE_1X, locateCell, locateWidget, nextFrames, openPlayableGame, siteForTests, swipeBall, tap, tapWidget } from './support.mjs';

const s = siteForTests({}, PHONE_1X);

// Opens the editor and waits for its first verdict line.
async function openEditor(query = '') {
  const from = s.con.records.length;
  await s.page.goto(`${s.site.url}?editor&trace${query}`);
  await s.con.waitFor((r) => r.ev === 'verdict', { from, what: 'the editor\'s first verdict line' });
}

async function tapCell(x, y) {
  const from = s.con.records.length;
  await tap(s.page, await locateCell(s.page, x, y));
  return s.con.waitFor((r) => r.ev === 'slot' && r.x === x && r.y === y, { from, what: `the slot at ${x},${y}` });
}

// What the editor said of its last action of that kind.
function editorRecord(action, from) {
  return s.con.waitFor((r) => r.ev === 'editor' && r.action === action, { from, what: `the editor's ${action}` });
}

// A tap on a control that is no button (the slider, the toggle, the name field), and two frames for it.
async function touch(name) {
  await tap(s.page, await locateWidget(s.page, name));
  await nextFrames(s.page);
}

async function press(name, action) {
  const from = s.con.records.length;
  await tapWidget(s.page, s.con, name);
  return action ? editorRecord(action, from) : null;
}

// Three floor cells in a row, a ball at the left end and its target at the right: won by one swipe right.
async function buildRow() {
  for (const x of [-1, 0, 1])
    await tapCell(x, 0);
  await touch('ColourSlider'); // a colour from the middle of the range
  const ball = await tapCell(-1, 0);
  assert.ok(ball.ball > 0, 'a ball of the colour chosen');
  await touch('TargetToggle');
  const target = await tapCell(1, 0);
  assert.equal(target.target, ball.ball);
  return s.con.waitFor((r) => r.ev === 'verdict' && r.line.startsWith('Solvable in 1 move'),
                       { what: 'the verdict of the row' });
}

test('a level built by touch is kept in the browser, loaded back, exported and imported', async () => {
  await openEditor();
  // The page's answers have their hook from the start, defined once for every later sheet and picker.
  assert.equal(await s.page.evaluate(() => {
    window.firstReplyHook = window.Module.glidepotEditorReply;
    return typeof window.firstReplyHook;
  }), 'function');
  const text = '{"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}]';
  await buildRow();

  // The name comes from the page's prompt: a phone has no keys to type it with.
  s.page.once('dialog', (dialog) => dialog.accept('row'));
  await touch('LevelName');
  const saved = await press('SaveButton', 'save');
  assert.equal(saved.ok, true, saved.message);
  assert.equal(saved.message, 'Saved "row" to this browser');
  const kept = await s.page.evaluate(() => [localStorage.getItem('glidepot.levels'),
                                            localStorage.getItem('glidepot.level.row')]);
  assert.deepEqual(JSON.parse(kept[0]), ['row']);
  assert.ok(kept[1].startsWith(text), kept[1]);

  await press('ClearButton', 'clear');
  await press('LevelsButton');
  const from = s.con.records.length;
  await s.page.locator('#levels button', { hasText: 'row' }).click();
  const loaded = await editorRecord('load', from);
  assert.equal(loaded.message, 'Loaded "row"');

  // The sheet closed without a choice, by Close or beside its card, leaves no answer waiting.
  const waiting = () => s.page.evaluate(() => window.Module.glidepotEditorWaiting());
  assert.equal(await waiting(), 0, 'the choice took its wait');
  for (const dismiss of [() => s.page.locator('#levels button.close').click(),
                         () => s.page.locator('#levels').click({ position: { x: 4, y: 4 } })]) {
    await press('LevelsButton');
    await s.page.locator('#levels').waitFor();
    assert.equal(await waiting(), 1);
    await dismiss();
    assert.equal(await s.page.locator('#levels').count(), 0, 'the sheet is gone');
    assert.equal(await waiting(), 0, 'and its wait with it');
  }
  assert.ok(await s.page.evaluate(() => window.Module.glidepotEditorReply === window.firstReplyHook),
            'the same hook after the sheets');

  const download = s.page.waitForEvent('download');
  await press('ExportButton', 'export');
  const file = await (await download).path();
  assert.equal(readFileSync(file, 'utf8'), kept[1], 'the file holds the level as kept');

  await press('ClearButton', 'clear');
  const chooser = s.page.waitForEvent('filechooser');
  await tapWidget(s.page, s.con, 'ImportButton');
  const imported = s.con.records.length;
  await (await chooser).setFiles({ name: 'row copy.txt', mimeType: 'text/plain', buffer: readFileSync(file) });
  const result = await editorRecord('import', imported);
  assert.equal(result.message, 'Imported "row copy"');
  await s.con.waitFor((r) => r.ev === 'verdict' && r.line.startsWith('Solvable in 1 move'),
                      { from: imported, what: 'the imported row\'s verdict' });

  // An edit not saved yet: Escape asks once, the second one opens the game.
  await tapCell(0, 1);
  const left = s.con.records.length;
  await s.page.keyboard.press('Escape');
  const asked = await editorRecord('leave', left);
  assert.equal(asked.message, 'Unsaved changes: Escape again to leave');
  await nextFrames(s.page);
  assert.match(s.page.url(), /\?editor/, 'still in the editor');
  const game = s.con.records.length;
  await Promise.all([s.page.waitForURL((url) => url.search === '?trace'), s.page.keyboard.press('Escape')]);
  await s.con.waitFor((r) => r.ev === 'level', { from: game, what: 'the game after the editor' });
  assert.deepEqual(s.con.errors.filter((e) => !/status of 404/.test(e)), []);
});

test('Share copies a link that plays the level, won by touch, and Edit opens it in the editor', async () => {
  await s.site.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: s.site.url });
  await openEditor('&share');
  assert.equal(await s.page.evaluate(() => 'share' in navigator), false, 'this browser copies instead');
  await buildRow();
  const shared = await press('ShareButton', 'share');
  assert.equal(shared.message, 'Link copied');
  const link = await s.page.evaluate(() => navigator.clipboard.readText());
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#level=1\.[\w-]+$/);

  const opened = s.con.records.length;
  const level = await openPlayableGame(s.page, s.con, '', { query: link.replace('/#', '/?trace#') });
  assert.equal(level.ui, 1);
  const from = s.con.records.length;
  await swipeBall(s.page, s.con, { from: opened, by: { x: 120, y: 0 } });
  await s.con.waitFor((r) => r.ev === 'win', { from, what: 'the win of the shared level' });

  const again = s.con.records.length;
  await openPlayableGame(s.page, s.con, '', { query: link.replace('/#', '/?trace&again#') });
  const editing = s.con.records.length;
  await tapWidget(s.page, s.con, 'EditLevel');
  const edit = await editorRecord('edit', editing);
  assert.equal(edit.message, 'Editing the level');
  await s.con.waitFor((r) => r.ev === 'verdict' && r.line.startsWith('Solvable in 1 move'),
                      { from: editing, what: 'the shared level in the editor' });
  assert.ok(again < editing);
  assert.deepEqual(s.con.errors.filter((e) => !/status of 404/.test(e)), []);
});
