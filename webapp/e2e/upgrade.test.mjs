/** A service that refuses this client's version puts the upgrade layer over everything. */
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { signInThroughScreen, startWorld } from "./harness/world.mjs";

let world;
before(async () => {
  world = await startWorld();
  await world.restartService({ minClientVersion: "9.0.0" });
});
after(async () => {
  await world?.stop();
});

describe("upgrade required", () => {
  it("shows the layer with the lowest accepted version after a 426", async () => {
    const page = await world.newPage();
    await world.open(page, "/signin");
    await signInThroughScreen(page, world.demo.username, world.demo.password);

    const layer = page.getByTestId("upgrade-layer");
    await layer.waitFor();
    await layer.getByText("Mise a jour requise").waitFor();
    assert.equal((await layer.getByTestId("upgrade-version").textContent())?.trim(), "v9.0.0");
    // Outside the desktop shell the way on is a reload.
    await layer.getByRole("button", { name: "Rafraichir" }).waitFor();
  });
});
