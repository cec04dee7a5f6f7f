/**
 * What the root screen does before it shows the first screen: create the service
 * client, sign in from a link, apply a language parameter, start analytics, run
 * the route guard — and keep the loading screen up for at least 300 ms so that a
 * fast start does not flash.
 */

export const MINIMUM_LOADING_MS = 300;
export const STARTUP_FAILURE = "Failed to initialize application";

export interface StartupSteps {
  /** The query of the page address (`token`, `locale`). */
  query: URLSearchParams;
  registerOfflineWorker(): void;
  createClient(): Promise<unknown>;
  signInFromLink(token: string): Promise<void>;
  signOut(): Promise<void>;
  applyLocale(locale: string): Promise<void>;
  startAnalytics(): Promise<void>;
  runRouteGuard(): Promise<boolean>;
  report(error: unknown): void;
  now(): number;
  wait(ms: number): Promise<void>;
}

export type StartupResult = { ready: true } | { ready: false; message: string };

export async function startApplication(steps: StartupSteps): Promise<StartupResult> {
  const startedAt = steps.now();
  const token = steps.query.get("token");
  const locale = steps.query.get("locale");
  steps.registerOfflineWorker();
  try {
    await steps.createClient();
    if (token) {
      try {
        await steps.signInFromLink(token);
      } catch {
        await steps.signOut();
      }
    }
    if (locale) await steps.applyLocale(locale);
    await steps.startAnalytics();
    await steps.runRouteGuard();
  } catch (error) {
    steps.report(error);
    return { ready: false, message: STARTUP_FAILURE };
  }
  const elapsed = steps.now() - startedAt;
  if (elapsed < MINIMUM_LOADING_MS) await steps.wait(MINIMUM_LOADING_MS - elapsed);
  return { ready: true };
}
