/** The saved views of the side bar, against the real service. */
import assert from "node:assert/strict";
import { after, afterEach, before, describe, it } from "node:test";
import { fragmentPath, startWorld } from "./harness/world.mjs";

let world;
before(async () => {
  world = await startWorld();
});
after(async () => {
  await world?.stop();
});
afterEach(() => {
  assert.deepEqual(world.pageErrors.splice(0).map(String), [], "no script errors in the page");
});

/** Calls the service as the signed-in user of `page`. */
async function callService(page, method, path, body) {
  return page.evaluate(
    async ({ url, method, body }) => {
      const response = await fetch(url, {
        method,
        headers: {
          Authorization: `Bearer ${localStorage.getItem("accessToken")}`,
          "Content-Type": "application/json",
        },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      return {
        status: response.status,
        body: response.status === 204 ? null : await response.json(),
      };
    },
    { url: `${world.service.url}${path}`, method, body },
  );
}

async function createView(page, view) {
  const { status, body } = await callService(page, "POST", "/views", view);
  assert.equal(status, 201);
  return body;
}

async function viewsOnService(page) {
  return (await callService(page, "GET", "/views")).body;
}

const menu = (page) => page.getByTestId("saved-views");
const menuNames = async (page) =>
  (await menu(page).getByTestId("saved-view").allTextContents()).map((text) => text.trim());
const viewActions = (page, name) =>
  menu(page).getByRole("button", { name: `Actions of the view: ${name}` });

async function removeAllViews(page) {
  for (const view of await viewsOnService(page)) {
    await callService(page, "DELETE", `/views/${view.uuid}`);
  }
}

describe("saved views menu", () => {
  it("lists the views, pins one to the top, and opens a view with its parameters", async () => {
    const page = await world.signedInPage({ locale: "en" });
    await removeAllViews(page);
    await createView(page, {
      name: "Open jobs",
      route: "/worksheets",
      params: { status: "Open", filters: { statusGroup: ["TODO"] }, technician: null },
    });
    await createView(page, {
      name: "Recent invoices",
      route: "/invoices",
      params: { sort: "issuedAt" },
    });

    // The menu reads the views each time it is shown.
    await page.reload();
    await menu(page).getByText("Recent invoices").waitFor();
    assert.deepEqual(await menuNames(page), ["Open jobs", "Recent invoices"]);

    await viewActions(page, "Recent invoices").click();
    await page.getByRole("menuitem", { name: "Pin", exact: true }).click();
    await menu(page).locator('[data-testid="saved-view"][data-pinned="true"]').waitFor();
    assert.deepEqual(await menuNames(page), ["Recent invoices", "Open jobs"]);
    const stored = await viewsOnService(page);
    assert.equal(stored.find((view) => view.name === "Recent invoices").pinned, true);

    await menu(page).getByRole("link", { name: "Open jobs" }).click();
    await page.waitForFunction(() => location.hash.startsWith("#/worksheets?"));
    assert.equal(fragmentPath(page), "/worksheets");
    const query = new URLSearchParams(new URL(page.url()).hash.split("?")[1]);
    assert.deepEqual(Object.fromEntries(query), {
      status: "Open",
      filters: '{"statusGroup":["TODO"]}',
    });
    assert.equal(
      await menu(page).getByRole("link", { name: "Open jobs" }).getAttribute("aria-current"),
      "page",
    );
    assert.equal(
      await menu(page).getByRole("link", { name: "Recent invoices" }).getAttribute("aria-current"),
      null,
    );

    // Unpinning puts it back after the pinned ones.
    await viewActions(page, "Recent invoices").click();
    await page.getByRole("menuitem", { name: "Unpin" }).click();
    await menu(page)
      .locator('[data-testid="saved-view"][data-pinned="true"]')
      .waitFor({ state: "detached" });
  });

  it("renames a view in the dialog, refusing an empty name in place", async () => {
    const page = await world.signedInPage({ locale: "en" });
    await removeAllViews(page);
    await createView(page, { name: "Brakes", route: "/worksheets", params: { sort: "dueAt" } });
    await page.reload();
    const writes = [];
    page.on("request", (request) => {
      if (request.method() === "PUT") writes.push(new URL(request.url()).pathname);
    });

    await viewActions(page, "Brakes").click();
    await page.getByRole("menuitem", { name: "Edit" }).click();
    const dialog = page.getByTestId("dialog");
    await dialog.getByRole("heading", { name: "Edit view" }).waitFor();
    assert.match(
      (await dialog.getByTestId("view-route").textContent()) ?? "",
      /\/worksheets\s*Parameters: 1/,
    );

    await dialog.getByLabel("Name").fill("   ");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await dialog.getByTestId("view-name-error").getByText("Name is required.").waitFor();
    assert.deepEqual(writes, []);

    await dialog.getByLabel("Name").fill("Brake jobs");
    await dialog.getByLabel("Share with team").click();
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText('View "Brake jobs" updated.').waitFor();
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual(await menuNames(page), ["Brake jobs"]);
    const [stored] = await viewsOnService(page);
    assert.equal(stored.name, "Brake jobs");
    assert.equal(stored.isShared, true);
    assert.deepEqual(stored.params, { sort: "dueAt" });
  });

  it("deletes a view only once the browser's confirmation is accepted", async () => {
    const page = await world.signedInPage({ locale: "en" });
    await removeAllViews(page);
    await createView(page, { name: "Tyres", route: "/worksheets" });
    await page.reload();
    await menu(page).getByText("Tyres").waitFor();
    const questions = [];

    page.once("dialog", (dialog) => {
      questions.push(dialog.message());
      void dialog.dismiss();
    });
    await viewActions(page, "Tyres").click();
    await page.getByRole("menuitem", { name: "Delete" }).click();
    assert.deepEqual(questions, ["Are you sure you want to delete this view?"]);
    assert.deepEqual(await menuNames(page), ["Tyres"]);

    page.once("dialog", (dialog) => void dialog.accept());
    await viewActions(page, "Tyres").click();
    await page.getByRole("menuitem", { name: "Delete" }).click();
    await page.getByText('View "Tyres" deleted.').waitFor();
    assert.deepEqual(await menuNames(page), []);
    assert.deepEqual(await viewsOnService(page), []);
  });

  it("saves the customer list with its filter from the page, and opens it again", async () => {
    const page = await world.signedInPage({ locale: "en" });
    await removeAllViews(page);
    await world.open(page, "/customers?type=BUSINESS");
    await page.getByTestId("save-view-button").click();
    const dialog = page.getByTestId("dialog");
    await dialog.getByRole("heading", { name: "Save this view" }).waitFor();
    assert.match((await dialog.getByTestId("view-route").textContent()) ?? "", /^\/customers/);

    await dialog.getByLabel("Name").fill("Businesses");
    await dialog.getByLabel("Pin to menu").click();
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText('View "Businesses" created.').waitFor();
    await menu(page).locator('[data-testid="saved-view"][data-pinned="true"]').waitFor();
    assert.deepEqual(await menuNames(page), ["Businesses"]);

    const [stored] = await viewsOnService(page);
    assert.equal(stored.route, "/customers");
    assert.equal(stored.params.type, "BUSINESS");
    assert.deepEqual(stored.params.filters, { type: ["BUSINESS"] });
    assert.ok(Array.isArray(stored.params.visibleColumns), "the visible columns are kept");

    await world.open(page, "/dashboard");
    await menu(page).getByRole("link", { name: "Businesses" }).click();
    await page.waitForFunction(() => location.hash.startsWith("#/customers?"));
    const query = new URLSearchParams(new URL(page.url()).hash.split("?")[1]);
    assert.equal(query.get("type"), "BUSINESS");
  });

  it("shows the pinned views above the page inside the desktop shell only", async () => {
    const browserPage = await world.signedInPage({ locale: "en" });
    await removeAllViews(browserPage);
    await createView(browserPage, { name: "Shop floor", route: "/worksheets", pinned: true });
    await createView(browserPage, { name: "Later", route: "/invoices" });

    const shellPage = await world.signedInPage({
      locale: "en",
      // The shell's bridge, standing in for the desktop program (its own window
      // tests drive the real one): every command is refused, as an old shell would.
      initScript: () => {
        window.__BOLTWISE_SHELL__ = { invoke: () => Promise.reject(new Error("not here")) };
      },
    });
    const bar = shellPage.getByTestId("saved-views-bar");
    await bar.getByRole("link", { name: "Shop floor" }).click();
    await shellPage.waitForFunction(() => location.hash === "#/worksheets");
    assert.deepEqual(
      (await bar.getByRole("link").allTextContents()).map((text) => text.trim()),
      ["Shop floor"],
    );

    await browserPage.reload();
    await menu(browserPage).getByText("Shop floor").waitFor();
    assert.equal(await browserPage.getByTestId("saved-views-bar").count(), 0);
  });
});
