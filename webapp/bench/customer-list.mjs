#!/usr/bin/env node
/**
 * Customer list benchmark: a fresh service (demo workspace) grown by 10,000
 * customers through the API, the client built for it, and headless Chromium
 * timing how long "#/customers" takes to show page 1's rows — plain, and with
 * the mobile filter in the address bar. Run on demand, never in CI:
 *
 *   node bench/customer-list.mjs [--customers 10000] [--runs 7]
 *
 * Each run starts on another screen with no list rows and no saved list filters,
 * sets the address, and stops the clock in the page when the first row is drawn.
 * "cold" runs load the whole client first (a page load with the address).
 */
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { serveDist } from "../scripts/serve-dist.mjs";
import { launchBrowser } from "../e2e/harness/browser.mjs";
import { freePort } from "../e2e/harness/ports.mjs";
import { DEMO_PASSWORD, startService } from "../e2e/harness/service.mjs";
import { signInThroughScreen } from "../e2e/harness/world.mjs";

const { values: options } = parseArgs({
  options: {
    customers: { type: "string", default: "10000" },
    runs: { type: "string", default: "7" },
  },
});
const CUSTOMERS = Number(options.customers);
const RUNS = Number(options.runs);
/** Requests in flight while seeding. */
const SEED_CONCURRENCY = 16;

const webapp = fileURLToPath(new URL("..", import.meta.url));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function build(outDir, serviceUrl) {
  return new Promise((done, fail) => {
    const child = spawn(
      "npx",
      ["vite", "build", "--outDir", outDir, "--emptyOutDir", "--logLevel", "warn"],
      { cwd: webapp, stdio: "inherit", env: { ...process.env, VITE_SERVICE_URL: serviceUrl } },
    );
    child.on("exit", (code) => (code === 0 ? done() : fail(new Error(`vite build: ${code}`))));
  });
}

async function signIn(serviceUrl) {
  const answer = await fetch(`${serviceUrl}/auth`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ username: "demo", password: DEMO_PASSWORD }),
  });
  if (!answer.ok) throw new Error(`sign-in: ${answer.status} ${await answer.text()}`);
  return (await answer.json()).accessToken;
}

/** A ten-digit number that the index makes unique; its last four digits rarely repeat. */
function seededMobile(index) {
  return `5${String(index * 7919)
    .padStart(9, "0")
    .slice(-9)}`;
}

/** The filtered runs look a customer up by the last four digits, as staff do. */
const MOBILE_ENDING = CUSTOMERS > 0 ? seededMobile(CUSTOMERS - 1).slice(-4) : "0042";

async function seed(serviceUrl, token, count) {
  let next = 0;
  async function worker() {
    while (next < count) {
      const index = next++;
      const answer = await fetch(`${serviceUrl}/customers`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
        body: JSON.stringify({
          fullname: `Client Banc ${String(index).padStart(5, "0")}`,
          email: null,
          mobile: seededMobile(index),
          taxId: "",
          address: {
            name: index % 3 === 0 ? `Entreprise ${index}` : "",
            street_number: String(index),
            address_line_1: "rue du Banc",
            address_line_2: "",
            city: "Lyster",
            region: "Quebec",
            postcode: "G0S 1V0",
            country: "CA",
            type: "BILLING",
          },
        }),
      });
      if (!answer.ok) throw new Error(`seeding customer ${index}: ${answer.status}`);
    }
  }
  await Promise.all(Array.from({ length: SEED_CONCURRENCY }, worker));
}

/** Milliseconds from setting the address until the first list row is in the page. */
function timeInApp(page, address) {
  return page.evaluate(
    (target) =>
      new Promise((resolve, reject) => {
        const start = performance.now();
        const giveUp = setTimeout(() => reject(new Error(`no rows for ${target}`)), 60_000);
        location.hash = target;
        const check = () => {
          if (document.querySelector("[data-testid=customer-row]")) {
            clearTimeout(giveUp);
            resolve(performance.now() - start);
          } else {
            requestAnimationFrame(check);
          }
        };
        check();
      }),
    address,
  );
}

async function runInApp(page, address) {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    await page.evaluate(() => localStorage.removeItem("customerListFilters"));
    await page.evaluate(() => (location.hash = "#/dashboard"));
    await page.waitForFunction(() => !document.querySelector("[data-testid=customer-row]"));
    times.push(await timeInApp(page, address));
  }
  return times;
}

async function runCold(context, appUrl, address) {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const page = await context.newPage();
    await page.goto(`${appUrl}/#/dashboard`);
    await page.evaluate(() => localStorage.removeItem("customerListFilters"));
    const start = Date.now();
    await page.goto(`${appUrl}/#${address}`);
    await page.locator("[data-testid=customer-row]").first().waitFor({ timeout: 60_000 });
    times.push(Date.now() - start);
    await page.close();
  }
  return times;
}

async function timeService(serviceUrl, token, query) {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const start = performance.now();
    const answer = await fetch(`${serviceUrl}/customers?${query}`, {
      headers: { Authorization: `Bearer ${token}` },
    });
    await answer.json();
    times.push(performance.now() - start);
  }
  return times;
}

const servicePort = await freePort();
const appPort = await freePort();
const dist = await mkdtemp(join(tmpdir(), "boltwise-bench-dist-"));
const serviceUrl = `http://127.0.0.1:${servicePort}`;
let service;
let app;
let browser;
try {
  console.log(`bench: building the client for ${serviceUrl}`);
  await build(dist, serviceUrl);
  app = await serveDist({ dir: dist, port: appPort });
  service = await startService({ port: servicePort, allowedOrigin: app.url });

  const token = await signIn(serviceUrl);
  const seedStart = Date.now();
  await seed(serviceUrl, token, CUSTOMERS);
  console.log(`bench: seeded ${CUSTOMERS} customers in ${Date.now() - seedStart} ms`);

  browser = await launchBrowser();
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${app.url}/#/signin`);
  await signInThroughScreen(page, "demo", DEMO_PASSWORD);
  await page.getByTestId("side-nav").waitFor();

  const filtered = `/customers?mobile=${MOBILE_ENDING}`;
  const results = {
    "service, page 1": await timeService(serviceUrl, token, "page=1&limit=30"),
    "service, page 1 with mobile filter": await timeService(
      serviceUrl,
      token,
      `page=1&limit=30&mobile=ENDS_WITH=${MOBILE_ENDING}`,
    ),
    "in app, #/customers": await runInApp(page, "/customers"),
    "in app, #/customers with mobile filter": await runInApp(page, filtered),
    "cold load, #/customers": await runCold(context, app.url, "/customers"),
    "cold load, #/customers with mobile filter": await runCold(context, app.url, filtered),
  };

  const total = await fetch(`${serviceUrl}/customers?page=1&limit=1`, {
    headers: { Authorization: `Bearer ${token}` },
  }).then((answer) => answer.json());
  console.log(`\n${total.total} customers, ${RUNS} runs each (ms)\n`);
  console.log("| Measure | min | median | max |");
  console.log("|---|---|---|---|");
  for (const [name, times] of Object.entries(results)) {
    const shown = [Math.min(...times), median(times), Math.max(...times)].map((value) =>
      Math.round(value).toLocaleString("en-US"),
    );
    console.log(`| ${name} | ${shown.join(" | ")} |`);
  }
} finally {
  await browser?.close();
  await service?.stop();
  if (app) await new Promise((done) => app.server.close(done));
  await rm(dist, { recursive: true, force: true });
}
