/**
 * The page's service client wired to the fetch stand-in, for unit tests of
 * modules that call the service. It registers the hooks every such test file
 * needs: one client for the file, and for each test an empty request log, the
 * default answer, a signed-in session and no notification left over.
 */
import { get } from "svelte/store";
import { afterEach, beforeAll, beforeEach } from "vitest";
import { setLanguage } from "../../i18n/i18n";
import { notifications, removeToast } from "../../notifications/notifications";
import { getSDK, initSDK } from "../client";
import { fakeService, json, tokenExpiringIn, type Handler } from "./fake-service";

export interface StandInClient {
  /** How the stand-in answers; a test sets it, each test starts from the default. */
  respond: Handler;
  requests: ReturnType<typeof fakeService>["requests"];
  paths(): string[];
}

export function useStandInClient({
  language,
  defaultAnswer = () => json({}),
}: { language?: "en" | "fr"; defaultAnswer?: Handler } = {}): StandInClient {
  const service = fakeService((request) => client.respond(request));
  const client: StandInClient = {
    respond: defaultAnswer,
    requests: service.requests,
    paths: service.paths,
  };

  beforeAll(async () => {
    if (language) await setLanguage(language);
    await initSDK({ fetch: service.fetch, signOut: async () => {} });
  });
  beforeEach(async () => {
    service.requests.length = 0;
    client.respond = defaultAnswer;
    (await getSDK()).setTokens({ accessToken: tokenExpiringIn(3600), refreshToken: "r" });
  });
  afterEach(() => {
    for (const { id } of get(notifications)) removeToast(id);
  });
  return client;
}
