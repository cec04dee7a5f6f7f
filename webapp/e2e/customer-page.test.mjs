/**
 * The customer page, end to end: a demo customer's summary, its tabs, and a
 * contract added, edited and deleted through the contract dialog.
 */
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { fragmentPath, startWorld } from "./harness/world.mjs";

let world;
before(async () => {
  world = await startWorld();
});
after(async () => {
  await world?.stop();
});

/** The service as the test itself calls it, to find a demo customer and check what was saved. */
async function serviceGet(path) {
  const signIn = await fetch(`${world.service.url}/auth`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ username: world.demo.username, password: world.demo.password }),
  });
  const { accessToken } = await signIn.json();
  const answer = await fetch(`${world.service.url}${path}`, {
    headers: { Authorization: `Bearer ${accessToken}` },
  });
  assert.equal(answer.status, 200, `GET ${path}`);
  return answer.json();
}

async function demoCustomer() {
  const { items } = await serviceGet("/customers?page=1&limit=1");
  assert.ok(items[0]?.uuid, "the demo workspace has customers");
  return items[0];
}

describe("customer page", () => {
  let page;
  let customer;

  before(async () => {
    customer = await demoCustomer();
    page = await world.signedInPage();
    await world.open(page, `/customers/${customer.uuid}`);
    await page.getByTestId("customer-tabs").waitFor();
  });

  const tab = (name) =>
    page.getByTestId("customer-tabs").getByRole("button", { name, exact: true });

  it("summarises the customer: contact card and both metric sections", async () => {
    const contact = page.getByTestId("contact-card");
    await contact.waitFor();
    assert.match((await contact.textContent()) ?? "", new RegExp(customer.fullname));
    await page.getByRole("heading", { name: "Flotte et équipements" }).waitFor();
    await page.getByRole("heading", { name: "Finances" }).waitFor();
    await page.getByText("Solde à recevoir").waitFor();
    // Nothing is invoiced yet: the figures arrive as zeros, not as failures.
    await page.getByTestId("metric-value").first().waitFor();
    const values = await page.getByTestId("metric-value").allTextContents();
    assert.ok(values.length >= 10, `${values.length} metric values`);
    assert.ok(!values.some((value) => value.trim() === "—"), values.join(" | "));
  });

  it("drills down from a work-order figure to the customer's work orders", async () => {
    await page.getByRole("button", { name: /Bons de travail terminés/ }).click();
    await page.waitForURL((url) => url.hash.startsWith("#/worksheets"));
    assert.equal(
      new URL(page.url()).hash,
      `#/worksheets?customer=${customer.uuid}&statusGroup=DONE&archived=true`,
    );
    await page.goBack();
    await page.getByTestId("customer-tabs").waitFor();
  });

  it("shows the empty equipment tab and the notes of the lists still to come", async () => {
    await tab("Équipements").click();
    await page.getByText("Aucun équipement", { exact: true }).waitFor();
    await tab("Bons de travail").click();
    await page.getByText("Les bons de travail de ce client seront listés ici.").waitFor();
    await tab("Factures").click();
    await page.getByText("Les factures de ce client seront listées ici.").waitFor();
  });

  it("adds a contract in the dialog, asking for its name first", async () => {
    await tab("Contrats").click();
    await page.getByRole("button", { name: "Ajouter un contrat" }).click();
    const dialog = page.getByTestId("dialog");
    await dialog.getByRole("heading", { name: "Ajouter un contrat" }).waitFor();

    await dialog.getByRole("button", { name: "Enregistrer" }).click();
    await dialog.getByRole("alert").getByText("Le nom est requis.").waitFor();

    await dialog.getByLabel("Nom", { exact: true }).fill("Contrat flotte E2E");
    await dialog.getByLabel("Référence").fill("REF-E2E-1");
    await dialog.getByLabel("Taux horaire").fill("95.5");
    // A labour rate takes the place of the labour discount.
    assert.equal(await dialog.getByLabel("Remise main-d'œuvre (%)").isDisabled(), true);
    await dialog.getByText("Le taux horaire remplace la remise sur main-d'œuvre.").waitFor();
    await dialog.getByLabel("Remise pièces (%)").fill("10");
    await dialog.getByRole("button", { name: "Enregistrer" }).click();
    await dialog.waitFor({ state: "detached" });

    await page.getByText("Créé avec succès!").waitFor();
    const row = page.getByTestId("contract-row").filter({ hasText: "Contrat flotte E2E" });
    await row.waitFor();
    assert.match((await row.textContent()) ?? "", /Actif/);
    assert.match((await row.textContent()) ?? "", /10%/);

    const saved = await serviceGet(`/contracts?customerUuid=${customer.uuid}`);
    assert.equal(saved.items.length, 1);
    assert.equal(saved.items[0].reference, "REF-E2E-1");
    assert.equal(saved.items[0].laborRate, 95.5);
    assert.equal(saved.items[0].paymentTermDays, 30);
  });

  it("shows the new contract on the summary as the active one", async () => {
    await tab("Résumé").click();
    const card = page.getByTestId("active-contract-card");
    await card.waitFor();
    const text = (await card.textContent()) ?? "";
    assert.match(text, /Contrat flotte E2E/);
    assert.match(text, /\(REF-E2E-1\)/);
    assert.match(text, /30 jours/);
  });

  it("edits the contract: a new name, made inactive", async () => {
    await tab("Contrats").click();
    const row = page.getByTestId("contract-row").filter({ hasText: "Contrat flotte E2E" });
    await row.getByRole("button", { name: "Modifier" }).click();
    const dialog = page.getByTestId("dialog");
    await dialog.getByRole("heading", { name: "Modifier le contrat" }).waitFor();
    assert.equal(
      await dialog.getByLabel("Nom", { exact: true }).inputValue(),
      "Contrat flotte E2E",
    );

    await dialog.getByLabel("Nom", { exact: true }).fill("Contrat flotte E2E modifié");
    await dialog.getByRole("switch", { name: "Actif" }).click();
    await dialog.getByRole("button", { name: "Enregistrer" }).click();
    await dialog.waitFor({ state: "detached" });

    await page.getByText("Mis à jour avec succès!").waitFor();
    const edited = page
      .getByTestId("contract-row")
      .filter({ hasText: "Contrat flotte E2E modifié" });
    await edited.waitFor();
    assert.match((await edited.textContent()) ?? "", /Inactif/);
  });

  it("deletes the contract after the browser's confirmation", async () => {
    const row = page.getByTestId("contract-row").filter({ hasText: "Contrat flotte E2E modifié" });
    page.once("dialog", (prompt) => void prompt.accept());
    await row.getByRole("button", { name: "Supprimer" }).click();

    await page.getByText("Supprimé avec succès!").waitFor();
    await page.getByTestId("contract-row").waitFor({ state: "detached" });
    const left = await serviceGet(`/contracts?customerUuid=${customer.uuid}`);
    assert.equal(left.items.length, 0);
  });

  it("notifies the update after the customer is saved in the drawer", async () => {
    await page.getByRole("button", { name: "Modifier un client" }).first().click();
    const drawer = page.getByTestId("drawer");
    await drawer.getByRole("heading", { name: "Modifier un client" }).waitFor();
    await page.getByTestId("customer-save").click();
    await page.getByText("Client mis à jour").waitFor();
    await page.getByTestId("drawer").waitFor({ state: "detached" });
  });
});

describe("customer page on a narrow screen", () => {
  it("puts the tabs and edit in the contextual bar, the summary by initials", async () => {
    const customer = await demoCustomer();
    const page = await world.signedInPage({ viewport: { width: 390, height: 800 } });
    await world.open(page, `/customers/${customer.uuid}`);
    const bar = page.getByTestId("contextual-bar");
    await bar.waitFor();
    // The back button, then the five tabs and edit.
    assert.equal(await bar.getByRole("button").count(), 7);
    const summary = bar.getByRole("button", { name: "Résumé" });
    assert.match((await summary.textContent())?.trim() ?? "", /^([A-ZÀ-Þ]{1,4}|\?)$/);

    await bar.getByRole("button", { name: "Contrats" }).click();
    await page.getByRole("button", { name: "Ajouter un contrat" }).waitFor();

    // Leaving the page gives the bar back to the main navigation.
    await world.open(page, "/customers");
    await bar.waitFor({ state: "detached" });
    assert.equal(fragmentPath(page), "/customers");
  });
});
