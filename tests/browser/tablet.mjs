// The kitchen tablet pages in Debian's headless Chromium, at a 7-inch tablet's size: pairs with the
// code the server printed, opens a recipe and scales it, ticks a prep task, enters a count, and runs
// axe-core on every page. Screenshots go to SHOTS when it is given.
//   node tablet.mjs BASE_URL PAIRING_CODE [SHOTS]
import { chromium } from 'playwright-core';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const [base, code, shots] = process.argv.slice(2);
const axe = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
const failures = [];
const expect = (condition, what) => { if (!condition) failures.push(what); };

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
    // The pages allow no script of their own: axe is brought in past their policy, as a test's tool.
    const context = await browser.newContext({ viewport: { width: 600, height: 960 }, bypassCSP: true });
    const page = await context.newPage();

    const look = async (name) => {
        await page.evaluate(axe);
        const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
        for (const v of result.violations)
            failures.push(`${name}: ${v.id} (${v.impact}) ${v.help} at ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
        expect((await page.title()).endsWith(' - Pantrio'), `${name}: a title of its own`);
        const text = await page.evaluate(() => document.body.innerText);
        expect(!/\$\s?\d|\b(costs?|prices?)\b/i.test(text), `${name}: no price or cost`);
        if (shots)
            await page.screenshot({ path: join(shots, `tablet-${name}.png`), fullPage: false });
    };

    const refused = await page.goto(`${base}recipes`);
    expect(refused.status() === 401, 'an unpaired tablet is refused');
    await look('pairing');
    await page.fill('#code', code);
    await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
    expect(new URL(page.url()).pathname === '/', 'pairing leads home');
    await look('home');

    await page.goto(`${base}recipes`);
    await look('recipes');
    await Promise.all([page.waitForNavigation(), page.click('a:text-is("Chicken Stock")')]);
    await page.fill('#factor', '2');
    await Promise.all([page.waitForNavigation(), page.click('#factor ~ button')]);
    expect((await page.content()).includes('Makes 8 quart (scaled 2 times)'), 'the recipe scales');
    await look('recipe');

    await page.goto(`${base}prep?menu=1`);
    await Promise.all([page.waitForNavigation(), page.click('button:text-is("Done")')]);
    expect(await page.locator('button:text-is("Undo")').count() === 1, 'the tick is kept');
    await look('prep');

    await page.goto(`${base}menus`);
    await look('menus');
    await page.goto(`${base}menu/1`);
    await look('menu');

    await page.goto(`${base}counts`);
    await look('counts');
    await Promise.all([page.waitForNavigation(), page.click('a:text-is("Walk-in")')]);
    await page.locator('.count input').first().fill('12');
    await Promise.all([page.waitForNavigation(), page.click('button:text-is("Save counts")')]);
    expect(await page.locator('[role=status]').count() === 1, 'the counts are saved');
    expect(await page.locator('.count input').first().inputValue() === '12', 'the count stays');
    await look('counts-section');
} finally {
    await browser.close();
}
if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
}
console.log('The tablet pages passed in Chromium.');
