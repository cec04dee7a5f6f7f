/**
 * Customers, end to end: the list, its mobile filter and saved views, the
 * customer drawer with its address form, against the real service.
 */
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { fragmentPath, startWorld } from "./harness/world.mjs";

const CUSTOMER_PATH = /^\/customers\/[0-9a-f-]{36}$/;

let world;
before(async () => {
  world = await startWorld();
});
after(async () => {
  await world?.stop();
});

/** Opens a select of the address form by its label and picks an option. */
async function choose(page, label, option) {
  await page.getByRole("combobox", { name: new RegExp(`^${label}`) }).click();
  await page.getByRole("option", { name: option, exact: true }).click();
}

async function listRows(page) {
  await page.getByTestId("customer-table").waitFor();
  return page.getByTestId("customer-row");
}

async function filterByMobile(page, digits) {
  await page.getByTestId("filter-button").click();
  await page.getByLabel("Cellulaire se terminant par").fill(digits);
  await page.getByRole("button", { name: "Appliquer" }).click();
  await page.keyboard.press("Escape");
}

async function openCustomerDrawer(page) {
  await page.getByRole("button", { name: "Modifier un client" }).first().click();
  return page.getByTestId("drawer");
}

describe("customers", () => {
  // One customer goes through the whole life: created, found, edited, saved in a view, deleted.
  const fullname = "Joséphine Lyster-Test";
  const mobile = "581 999-0417";
  let page;

  before(async () => {
    page = await world.signedInPage();
  });

  it("lists the demo customers thirty per page", async () => {
    await world.open(page, "/customers");
    assert.equal(await (await listRows(page)).count(), 30);
    await page.getByRole("heading", { name: /Clients/ }).waitFor();
    assert.equal((await page.getByTestId("customer-count").textContent())?.trim(), "300");

    await page.getByRole("button", { name: "Page 2" }).click();
    await page
      .getByRole("button", { name: "Page 2" })
      .and(page.locator("[aria-current=page]"))
      .waitFor();
    assert.equal(await (await listRows(page)).count(), 30);
  });

  it("creates a customer with a Quebec address in the drawer and opens its page", async () => {
    await world.open(page, "/customers");
    await page.getByTestId("customer-add").click();
    const drawer = page.getByTestId("drawer");
    await drawer.getByRole("heading", { name: "Ajouter un client" }).waitFor();

    // Region and city wait for a country, and the city for a region.
    assert.equal(await page.getByRole("combobox", { name: /^Province/ }).isDisabled(), true);
    assert.equal(await page.getByRole("combobox", { name: /^Ville/ }).isDisabled(), true);

    await drawer.getByLabel("Nom complet").fill(fullname);
    await drawer.getByLabel("Cellulaire").fill(mobile);
    await drawer.getByLabel("ID / Nom de l'entreprise").fill("Garage Lyster");
    await drawer.getByLabel("Numéro civique").fill("12");
    await drawer.getByLabel("Nom de la rue").fill("rue Bécancour");
    await choose(page, "Pays", "Canada");
    await choose(page, "Province", "Quebec");
    await choose(page, "Ville", "Lyster");
    await drawer.getByLabel("Code postal").fill("g0s1v0");
    await page.getByTestId("customer-save").click();

    await page.waitForURL((url) => CUSTOMER_PATH.test(url.hash.slice(1)));
    assert.equal(await page.getByTestId("drawer").count(), 0);
  });

  it("keeps the drawer open and filled when the service refuses the customer", async () => {
    await world.open(page, "/customers");
    await page.getByTestId("customer-add").click();
    const drawer = page.getByTestId("drawer");
    // The client lets any length through; the service allows 255 characters.
    const tooLong = "N".repeat(256);
    await drawer.getByLabel("Nom complet").fill(tooLong);
    await drawer.getByLabel("Cellulaire").fill("4185550000");
    await page.getByTestId("customer-save").click();

    await drawer.getByRole("alert").waitFor();
    assert.equal(fragmentPath(page), "/customers");
    assert.equal(await drawer.getByLabel("Nom complet").inputValue(), tooLong);
    await page.keyboard.press("Escape");
    await page.getByTestId("drawer").waitFor({ state: "detached" });
  });

  it("finds the customer by the end of its mobile number and keeps the filter in the address", async () => {
    await world.open(page, "/customers");
    await listRows(page);
    await filterByMobile(page, "0417");

    await page.waitForURL((url) => url.hash.includes("mobile=0417"));
    const rows = await listRows(page);
    await rows.filter({ hasText: "Garage Lyster" }).waitFor();
    assert.equal(await rows.count(), 1);
    assert.match((await rows.first().textContent()) ?? "", /\(581\) 999-0417/);
    await page.getByTestId("filter-chip").filter({ hasText: "se termine par" }).waitFor();
  });

  it("opens the customer from the list and edits its address in the drawer", async () => {
    const rows = await listRows(page);
    await rows.filter({ hasText: "Garage Lyster" }).click();
    await page.waitForURL((url) => CUSTOMER_PATH.test(url.hash.slice(1)));

    const drawer = await openCustomerDrawer(page);
    await drawer.getByRole("heading", { name: "Modifier un client" }).waitFor();
    // The addresses are read again on opening: the saved address is shown.
    await page.getByRole("combobox", { name: /^Ville Lyster/ }).waitFor();

    // Another country clears region and city.
    await choose(page, "Pays", "France");
    await page
      .getByRole("combobox", { name: /^Ville/ })
      .and(page.locator("[disabled]"))
      .waitFor();
    await choose(page, "Pays", "Canada");
    await choose(page, "Province", "Quebec");
    await choose(page, "Ville", "Saint-Sylvestre");
    await drawer.getByLabel("ID / Nom de l'entreprise").fill("Garage Saint-Sylvestre");
    await page.getByTestId("customer-save").click();
    await page.getByTestId("drawer").waitFor({ state: "detached" });

    const token = await page.evaluate(() => localStorage.getItem("accessToken"));
    const answer = await fetch(`${world.service.url}${fragmentPath(page)}/addresses`, {
      headers: { Authorization: `Bearer ${token}` },
    }).then((response) => response.json());
    assert.equal(answer[0].name, "Garage Saint-Sylvestre");
    assert.equal(answer[0].city, "Saint-Sylvestre");
    assert.equal(answer[0].region, "Quebec");
    assert.equal(answer[0].postcode, "G0S 1V0");
  });

  it("saves the filtered list as a view and opens it again from the side bar", async () => {
    await world.open(page, "/customers?mobile=0417");
    await (await listRows(page)).filter({ hasText: "Garage Saint-Sylvestre" }).waitFor();
    await page.getByTestId("save-view-button").click();
    const dialog = page.getByTestId("dialog");
    await dialog.getByLabel("Nom").fill("Clients en 0417");
    await dialog.getByRole("button", { name: "Enregistrer" }).click();
    await dialog.waitFor({ state: "detached" });

    // Without the filter every customer is listed again.
    await page.getByTestId("filter-chip").getByRole("button").click();
    await page.waitForURL((url) => !url.hash.includes("mobile="));
    assert.equal(await (await listRows(page)).count(), 30);

    await page.getByTestId("saved-view").filter({ hasText: "Clients en 0417" }).click();
    await page.waitForURL((url) => url.hash.includes("mobile=0417"));
    const rows = await listRows(page);
    await page.waitForFunction(
      () => document.querySelectorAll("[data-testid=customer-row]").length === 1,
    );
    assert.match((await rows.first().textContent()) ?? "", /Garage Saint-Sylvestre/);
  });

  it("deletes the customer after confirmation and returns to the list", async () => {
    await (await listRows(page)).first().click();
    await page.waitForURL((url) => CUSTOMER_PATH.test(url.hash.slice(1)));
    const drawer = await openCustomerDrawer(page);
    await drawer.getByTestId("customer-delete").click();
    const confirm = page.getByTestId("confirm-dialog");
    await confirm.getByRole("heading", { name: "Confirmer la suppression" }).waitFor();
    assert.match((await confirm.textContent()) ?? "", new RegExp(fullname));
    await confirm.getByTestId("confirm-action").click();

    await page.waitForURL(
      (url) =>
        url.hash.startsWith("#/customers") && !CUSTOMER_PATH.test(url.hash.slice(1).split("?")[0]),
    );
    await filterByMobile(page, "0417");
    await page.getByText("Aucun client ne correspond à ces filtres.").waitFor();
  });
});

describe("a customer without a company name", () => {
  it('shows "n/a" as company in the list', async () => {
    const page = await world.signedInPage();
    await world.open(page, "/customers");
    await page.getByTestId("customer-add").click();
    const drawer = page.getByTestId("drawer");
    await drawer.getByLabel("Nom complet").fill("Sans Adresse");
    await drawer.getByLabel("Cellulaire").fill("8195550871");
    await page.getByTestId("customer-save").click();
    await page.waitForURL((url) => CUSTOMER_PATH.test(url.hash.slice(1)));

    await world.open(page, "/customers?mobile=0871");
    const rows = await listRows(page);
    await rows.filter({ hasText: "Sans Adresse" }).waitFor();
    assert.equal((await rows.first().locator("td").first().textContent())?.trim(), "n/a");
  });
});
