/** Signing up, verifying, signing in and recovering an account, against the real service. */
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { fragmentPath, signInThroughScreen, startWorld } from "./harness/world.mjs";

let world;
before(async () => {
  world = await startWorld();
});
after(async () => {
  await world?.stop();
});

const errorBox = (page) => page.locator(".error-stack");

async function waitForPath(page, path) {
  await page.waitForFunction(
    (wanted) => location.hash.replace(/^#/, "").split("?")[0] === wanted,
    path,
  );
}

describe("session", () => {
  it("signs up, takes the code from the e-mail, verifies and signs in", async () => {
    const page = await world.newPage();
    const email = `atelier.${Date.now()}@example.com`;
    const password = "Moteur!2026";
    await world.open(page, "/signup");

    await page.getByLabel("Nom", { exact: true }).fill("Garage Tremblay");
    await page.getByLabel("Courriel", { exact: true }).fill(email.toUpperCase());
    await page.getByLabel("Mot de passe", { exact: true }).fill(password);
    await page.getByRole("button", { name: "Suivant" }).click();

    await waitForPath(page, "/verify-email");
    assert.match(page.url(), /signup=1/);
    await page.getByText("Inscription réussie!").waitFor();

    const mail = (await world.service.mails()).find((text) => text.includes(`To: ${email}`));
    assert.ok(mail, `a verification e-mail to ${email} (the address is sent in lower case)`);
    const code = /verify-email\?t=([0-9A-Z]+)/.exec(mail)?.[1];
    assert.ok(code, "the e-mail carries the code");

    await page.getByLabel("Jeton de validation").fill(code);
    await page.getByRole("button", { name: "Soumettre" }).click();
    await waitForPath(page, "/signin");
    await page.getByText("Courriel vérifié!").waitFor();

    await signInThroughScreen(page, email, password);
    await waitForPath(page, "/");
    await page.getByTestId("side-nav").waitFor();
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("user") ?? "null"));
    assert.equal(stored.user.email, email);
    assert.equal(stored.user.password, undefined);
  });

  it("shows a wrong password in the stacked error box", async () => {
    const page = await world.newPage();
    await world.open(page, "/signin");
    await signInThroughScreen(page, world.demo.username, "Mauvais!123");

    await errorBox(page)
      .getByText("Le nom d'utilisateur ou le mot de passe est incorrect.")
      .waitFor();
    assert.equal(fragmentPath(page), "/signin");
  });

  it("refuses a weak password in the client, with its code's text, before sending anything", async () => {
    const page = await world.newPage();
    const signInCalls = [];
    page.on("request", (request) => {
      if (new URL(request.url()).pathname === "/auth") signInCalls.push(request.url());
    });
    await world.open(page, "/signin");
    await signInThroughScreen(page, world.demo.username, "abcdef");

    await errorBox(page)
      .getByText("Le mot de passe doit contenir au moins un caractère spécial (!@#$%^&*).")
      .waitFor();
    assert.deepEqual(signInCalls, []);
  });

  it("takes a signed-out start on the customer list through sign-in and back to it", async () => {
    const page = await world.newPage();
    await world.open(page, "/customers");
    await waitForPath(page, "/signin");
    assert.equal(
      await page.evaluate(() => sessionStorage.getItem("redirectAfterLogin")),
      "/customers",
    );

    await signInThroughScreen(page, world.demo.username, world.demo.password);
    await waitForPath(page, "/customers");
    await page.locator('[data-screen="PageCustomerList"]').waitFor();
    assert.equal(await page.evaluate(() => sessionStorage.getItem("redirectAfterLogin")), null);
  });

  it("opens the lost-password screen from the sign-in link, not directly", async () => {
    const page = await world.newPage();
    await world.open(page, "/lost-password");
    await waitForPath(page, "/signin");
    // As a person would: wait for the sign-in screen to be shown before using its link.
    await page.getByRole("button", { name: "Connexion" }).waitFor();

    await page.getByRole("link", { name: "Mot de passe oublié?" }).click();
    await waitForPath(page, "/lost-password");
    await page.getByLabel("Courriel ou nom d'utilisateur").fill(world.demo.username);
    await page.getByRole("button", { name: "Envoyer" }).click();

    await page.getByText(/Vous recevrez un courriel à l'adresse contenant un jeton/).waitFor();
    assert.equal(await page.getByRole("button", { name: "Envoyer" }).count(), 0);
  });

  it("signs out from the user menu", async () => {
    const page = await world.newPage();
    await world.open(page, "/signin");
    await signInThroughScreen(page, world.demo.username, world.demo.password);
    await page.getByTestId("user-menu").click();
    await page.getByRole("menuitem", { name: "Déconnexion" }).click();

    await waitForPath(page, "/signin");
    assert.equal(await page.evaluate(() => localStorage.getItem("user")), null);
    assert.equal(await page.evaluate(() => localStorage.getItem("accessToken")), null);
  });
});
