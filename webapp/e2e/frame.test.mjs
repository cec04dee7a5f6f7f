/** The application frame: language, theme, routes, the not-found page and the global search. */
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { startWorld } from "./harness/world.mjs";

const UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

let world;
before(async () => {
  world = await startWorld();
});
after(async () => {
  await world?.stop();
});

describe("display preferences", () => {
  it("switches the language with the footer button and keeps it", async () => {
    const page = await world.newPage();
    await world.open(page, "/signin");
    await page.getByRole("heading", { name: "Connectez-vous à votre compte" }).waitFor();
    const button = page.getByTestId("language-button");
    assert.equal((await button.textContent())?.trim(), "EN");

    await button.click();
    await page.getByRole("heading", { name: "Sign in to your account" }).waitFor();
    assert.equal((await button.textContent())?.trim(), "FR");

    await page.reload();
    await page.getByRole("heading", { name: "Sign in to your account" }).waitFor();
    const stored = await page.evaluate(() =>
      JSON.parse(localStorage.getItem("userPreferences") ?? "{}"),
    );
    assert.equal(stored.language, "en");
  });

  it("switches the language from the locale parameter", async () => {
    const page = await world.newPage();
    await page.goto(`${world.appUrl}/?locale=en#/signin`);
    await page.getByRole("heading", { name: "Sign in to your account" }).waitFor();
  });

  it("cycles the theme light → dark → system → light and keeps it over a reload", async () => {
    const page = await world.newPage({ colorScheme: "dark" });
    await world.open(page, "/signin");
    const button = page.getByTestId("theme-button");
    const theme = () => page.evaluate(() => document.documentElement.getAttribute("data-theme"));

    // Nothing stored yet: the client starts light even on a dark system.
    await page.getByRole("heading", { name: "Connectez-vous à votre compte" }).waitFor();
    assert.equal(await theme(), "light");
    assert.match((await button.textContent()) ?? "", /Clair/);

    await button.click();
    assert.match((await button.textContent()) ?? "", /Sombre/);
    assert.equal(await theme(), "dark");
    assert.equal(
      await page.evaluate(() => document.documentElement.classList.contains("dark")),
      true,
    );

    await page.reload();
    await page.getByTestId("theme-button").waitFor();
    assert.equal(await theme(), "dark");

    await page.getByTestId("theme-button").click();
    assert.match((await page.getByTestId("theme-button").textContent()) ?? "", /Système/);
    assert.equal(await theme(), "dark", "system follows the dark system scheme");

    await page.getByTestId("theme-button").click();
    assert.match((await page.getByTestId("theme-button").textContent()) ?? "", /Clair/);
    assert.equal(await theme(), "light");
  });
});

describe("routes", () => {
  it("opens the later, more precise entry of the route table", async () => {
    const page = await world.signedInPage();
    for (const [path, screen] of [
      ["/worksheets/print", "PageWorksheetPrint"],
      ["/worksheets", "PageWorksheetList"],
      [`/settings/users/${UUID}`, "SettingAccountProfile"],
      ["/settings/support", "Support"],
      [`/invoices/${UUID}/view`, "PageInvoiceView"],
      [`/invoices/${UUID}`, "PageInvoiceSingle"],
      ["/", "PageWorkboard"],
    ]) {
      await world.open(page, path);
      await page.locator(`[data-screen="${screen}"]`).waitFor({ timeout: 5000 });
    }
  });

  it("shows the not-found page with the path, in the plain page frame", async () => {
    const page = await world.signedInPage();
    await world.open(page, "/nowhere/to/go");
    await page.getByRole("heading", { name: "404. That's an error" }).waitFor();
    assert.match((await page.textContent("body")) ?? "", /\/nowhere\/to\/go/);
    assert.equal(await page.getByTestId("side-nav").count(), 0);
  });
});

describe("global search", () => {
  it("asks the service once, after a pause in typing, and shows its answer", async () => {
    const page = await world.signedInPage();
    const searches = [];
    page.on("request", (request) => {
      const url = new URL(request.url());
      if (url.pathname === "/search") searches.push(url.search);
    });
    const answer = page.waitForResponse(
      (response) => new URL(response.url()).pathname === "/search",
    );

    await page.getByPlaceholder("Recherche...").pressSequentially("Demo é", { delay: 40 });
    const response = await answer;

    assert.deepEqual(searches, [`?q=${encodeURIComponent("Demo é")}`]);
    assert.equal(response.status(), 200, "the service answers GET /search");
    const body = await response.json();
    for (const list of ["clients", "workorders", "invoices"]) {
      assert.ok(Array.isArray(body[list]), `the answer holds the list ${list}`);
    }
    const rows = body.clients.length + body.workorders.length + body.invoices.length;
    assert.equal(await page.getByTestId("search-panel").count(), rows > 0 ? 1 : 0);
  });
});
