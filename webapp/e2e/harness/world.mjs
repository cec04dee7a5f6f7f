/**
 * One test file's world: the real service, the built client on its own origin,
 * and a browser. The ports and the built client come from e2e/run.mjs, which
 * built the client for exactly this service address.
 */
import { serveDist } from "../../scripts/serve-dist.mjs";
import { launchBrowser } from "./browser.mjs";
import { DEMO_PASSWORD, startService } from "./service.mjs";

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the end-to-end tests with "npm run e2e"`);
  return value;
}

export async function startWorld() {
  const dist = setting("BOLTWISE_E2E_DIST");
  const servicePort = Number(setting("BOLTWISE_E2E_SERVICE_PORT"));
  const appPort = Number(setting("BOLTWISE_E2E_APP_PORT"));
  const app = await serveDist({ dir: dist, port: appPort });
  let service;
  let browser;
  try {
    service = await startService({ port: servicePort, allowedOrigin: app.url });
    browser = await launchBrowser();
  } catch (error) {
    await service?.stop();
    app.server.close();
    throw error;
  }
  const contexts = [];

  const world = {
    appUrl: app.url,
    service,
    demo: { username: "demo", password: DEMO_PASSWORD },

    /** A fresh page in its own browser profile (empty local storage). */
    async newPage(options = {}) {
      const context = await browser.newContext(options);
      contexts.push(context);
      const page = await context.newPage();
      page.on("pageerror", (error) => world.pageErrors.push(error));
      return page;
    },
    pageErrors: [],

    /**
     * A fresh page signed in as the demo user through the sign-in screen, on the
     * first screen after it. `locale` ("en") picks the interface language;
     * `initScript` runs in the page before the client (a stand-in shell bridge…).
     */
    async signedInPage({ locale, initScript, ...contextOptions } = {}) {
      const page = await world.newPage(contextOptions);
      if (initScript) await page.addInitScript(initScript);
      await page.goto(`${app.url}/${locale ? `?locale=${locale}` : ""}#/signin`);
      await signInThroughScreen(page, world.demo.username, world.demo.password);
      await page.waitForURL((url) => !url.hash.startsWith("#/signin"));
      // Narrow screens have the bottom bar instead of the side bar.
      if ((contextOptions.viewport?.width ?? 1280) > 767)
        await page.getByTestId("side-nav").waitFor();
      return page;
    },

    /** Opens a path of the client ("/signin", "/customers"…). */
    async open(page, path) {
      await page.goto(`${app.url}/#${path}`);
    },

    /** Restarts the service on the same port and database with other options. */
    async restartService(options) {
      await service.stop({ keepData: true });
      service = await startService({
        port: servicePort,
        allowedOrigin: app.url,
        dataDir: service.dataDir,
        ...options,
      });
      world.service = service;
    },

    async stop() {
      for (const context of contexts) await context.close().catch(() => {});
      await browser.close();
      await service.stop();
      await new Promise((done) => app.server.close(done));
    },
  };
  return world;
}

/** Signs in through the sign-in screen as a person would. */
export async function signInThroughScreen(page, username, password) {
  await page.getByLabel(/Courriel ou nom d'utilisateur|Email or username/).fill(username);
  await page.getByLabel(/^(Mot de passe|Password)$/).fill(password);
  await page.getByRole("button", { name: /^(Connexion|Sign In)$/ }).click();
}

/** The path in the address fragment. */
export function fragmentPath(page) {
  const hash = new URL(page.url()).hash.replace(/^#/, "");
  return hash.split("?")[0];
}
